#pragma once
#include "platform/events.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/tweening.h"
#include "services/audio_controller.h"
#include "services/haptic_controller.h"

namespace Pegloom {

// The iron of the ironing stage, on the root of every iron skin. Follows the player's finger: a press
// tilts the body, puffs steam and lowers the iron onto the beads (with a thump you feel), a drag slides
// it after the finger and turns it towards the drag, a release lifts it back.
//
// The object carrying the iron's solid collider must be tagged "Iron", which is what beads melt under.
class Iron : public ComponentOf<Iron> {
public:
    static constexpr const char* kTag = "Iron";
    static constexpr float kPressTilt = 45;
    static constexpr float kTiltTime = 0.4f;
    static constexpr float kLowerTime = 0.3f;
    // Pointer movement (world units at depth 1 in front of the camera) below which a drag waits.
    static constexpr float kDragDeadZone = 0.005f;
    static constexpr float kMaxDragStep = 0.03f;
    static constexpr float kDragGain = 20;
    static constexpr float kTurnTime = 0.4f;
    static constexpr float kSlideTime = 0.1f;

    // Raised when the pointer goes down and the iron lowers.
    Event<> OnPress;

    Iron() = default;
    Iron(ParticleSystem* steam, Transform* childIronTransform, float ironDownHeight = 0.3f)
        : _steam(steam), _childIronTransform(childIronTransform), _ironDownHeight(ironDownHeight) {}
    Iron(const Iron& o)
        : ComponentOf(o),
          _steam(o._steam),
          _childIronTransform(o._childIronTransform),
          _ironDownHeight(o._ironDownHeight) {}

    // Where it stands now is its resting height: every press lowers from it and every release returns to it.
    void Activate(HapticController* hapticController, AudioController* audioController);
    // Stops following the pointer; tweens under way run to their end.
    void Deactivate() { _active = false; }
    // Keeps every drag's world x and z within the rectangle from `min` to `max`, so the iron cannot be
    // dragged off the board and out of view.
    void SetBounds(Vec2 min, Vec2 max) {
        _boundsMin = min;
        _boundsMax = max;
        _bounded = true;
    }
    bool Bounded() const { return _bounded; }
    Vec2 BoundsMin() const { return _boundsMin; }
    Vec2 BoundsMax() const { return _boundsMax; }

    bool IsActive() const { return _active; }
    bool IsPressed() const { return _ironPressed; }
    float RestingHeight() const { return _initialIronY; }
    float DownHeight() const { return _ironDownHeight; }
    Transform* Body() const { return _childIronTransform.Get(); }
    ParticleSystem* Steam() const { return _steam.Get(); }

    void OnCreate() override;
    void OnUpdate() override;
    void Remap(const CloneMap& map) override;

private:
    Vec3 PointerWorldPoint() const;
    void Press();
    void Drag();
    void Release();

    Ref<ParticleSystem> _steam;
    Ref<Transform> _childIronTransform;
    float _ironDownHeight = 0.3f;
    Vec3 _childIronTransformRotation;
    Ref<Camera> _mainCamera;
    bool _active = false;
    bool _ironPressed = false;
    Vec3 _lastInputPosition;
    float _initialIronY = 0;
    HapticController* _hapticController = nullptr;
    Ref<AudioController> _audioController;
    bool _bounded = false;
    Vec2 _boundsMin;
    Vec2 _boundsMax;
};

}  // namespace Pegloom
