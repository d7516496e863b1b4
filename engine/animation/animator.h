#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/scene/component.h"

namespace Loom {

// Runs a state machine on its object in the late step, on scaled time: takes the first transition whose
// conditions hold (using up the triggers it tested), advances the state's clip, writes its tracks and
// calls the events whose time the clip passed. A state entered this frame starts at time 0 and fires its
// events at 0. A clip that has come to rest stops writing, so tweens may move the object afterwards.
// Switched off (component disabled), it stands still and keeps its state and parameters. One at rest (its
// clip time not moving, no transition taken) skips its steps until a parameter is set or its controller
// or speed changes.
class Animator : public ComponentOf<Animator> {
public:
    // Stable across runs and builds (32-bit FNV-1a): keep it in a static, computed once per name.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t h = 2166136261u;
        for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return static_cast<int>(h);
    }

    float speed = 1;

    explicit Animator(ControllerPtr controller = nullptr);
    // A copy keeps the controller and parameter values and starts afresh on its own object.
    Animator(const Animator& o);

    void SetController(ControllerPtr controller);
    const ControllerPtr& Controller() const { return _controller; }

    // Unknown ids are ignored.
    void SetTrigger(int id);
    void ResetTrigger(int id);
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    bool HasParameter(int id) const;

    // -1 before the first step.
    int CurrentState() const { return _state; }
    bool IsInState(std::string_view name) const;
    float StateTime() const { return _time; }

    // Targets are looked up on the first step; call after adding children the tracks name.
    void Rebind() {
        _bound.clear();
        _resting = false;
    }
    // The original's controller, speed and parameter values, before its first step again; the targets
    // found in this object's own tree stay bound.
    void ResetFrom(const Component& original) override;
    // Binds the tracks ahead of the first step.
    void Prepare() override;
    void Advance(float delta);
    void OnLateUpdate() override;

private:
    struct Value {
        int id;
        bool trigger;
        float value;
    };
    Value* Find(int id);
    const Value* Find(int id) const;
    void Bind();
    bool Holds(const AnimatorController::Transition& t) const;
    bool TryTransition();
    void Enter(int state);
    void ShowEntry();
    void Step(float delta);
    void Write(float time);
    // False when a handler switched the animator off or moved it on; the caller then stops.
    bool FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    // Whether the step just taken from clip time `before` would be the same again next frame.
    bool StaysPut(float before) const;
    void Wake() {
        _resting = false;
        ++_wakes;
    }

    ControllerPtr _controller;
    std::vector<Value> _values;
    std::vector<std::vector<BoundTrack>> _bound;  // per state
    int _state = -1;
    float _time = 0;
    bool _entered = false;  // entered this step: sample and fire at the start time
    float _written = -1;    // clip time last written, to skip a clip at rest
    // At rest: the steps are skipped while speed and the controller's revision stay as they were.
    bool _resting = false;
    float _restingSpeed = 0;
    std::uint32_t _restingRevision = 0;
    std::uint32_t _wakes = 0;  // parameter changes so far
};

}  // namespace Loom
