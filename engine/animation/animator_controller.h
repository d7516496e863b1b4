#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace Loom {

// The state machine an animator runs, built once and shared by every copy of a template. Parameters are
// addressed by the hash of their name (Animator::StringToHash).
class AnimatorController {
public:
    static constexpr int kAnyState = -1;
    static constexpr int kNoParameter = 0;

    enum class ParameterKind { Float, Trigger };
    struct Parameter {
        int id;
        std::string name;
        ParameterKind kind;
        float initial;
    };

    struct Condition {
        enum class Mode { Trigger, Greater, Less };
        Mode mode;
        int parameter;
        float threshold = 0;
    };

    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;  // fraction of the source state's clip

        Transition& When(int trigger);
        Transition& WhenGreater(int parameter, float threshold);
        Transition& WhenLess(int parameter, float threshold);
        Transition& AfterExitTime(float normalizedTime = 1);
    };

    struct State {
        std::string name;
        ClipPtr clip;  // empty: the state writes nothing
        float speed = 1;
        // A float parameter that sets the clip time (0..1 of the clip) instead of the clock.
        int timeParameter = kNoParameter;
    };

    int AddFloat(std::string_view name, float initial = 0);
    int AddTrigger(std::string_view name);
    // The first state added is the default one.
    int AddState(std::string name, ClipPtr clip = nullptr, float speed = 1);
    // Transitions are tried in the order they were added, those from any state first.
    Transition& AddTransition(int from, int to);
    void SetDefaultState(int state) {
        _defaultState = state;
        ++_revision;
    }
    State& GetState(int index) {
        ++_revision;
        return _states[static_cast<std::size_t>(index)];
    }

    const std::vector<Parameter>& Parameters() const { return _parameters; }
    const std::vector<State>& States() const { return _states; }
    const std::deque<Transition>& Transitions() const { return _transitions; }
    int DefaultState() const { return _defaultState; }
    int FindState(std::string_view name) const;
    // Moves on with every addition or change made through this controller: animators at rest look again.
    std::uint32_t Revision() const { return _revision; }

private:
    std::vector<Parameter> _parameters;
    std::vector<State> _states;
    std::deque<Transition> _transitions;  // a deque: references handed out stay good
    int _defaultState = 0;
    std::uint32_t _revision = 0;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace Loom
