/*
 * Turns the pointer state, polled once a frame, into tweens on the iron: going down starts a
 * press, each held frame may drag, and letting go undoes the press. Activate has to come first, as
 * it records the resting height that presses and releases are measured from.
 */
#include "crafting/iron.h"

#include <algorithm>

#include "platform/frame_loop.h"
#include "platform/input.h"

namespace Pegloom {

void Iron::OnCreate() {
    _mainCamera = Camera::Main(world().scene());
    // Read before any tilt, so press and release turn to fixed angles and repeated presses can't
    // add up.
    if (_childIronTransform) _childIronTransformRotation = _childIronTransform->LocalEulerAngles();
}

void Iron::Remap(const CloneMap& map) {
    map.Remap(_steam);
    map.Remap(_childIronTransform);
}

void Iron::Activate(HapticController* hapticController, AudioController* audioController) {
    _hapticController = hapticController;
    _audioController = audioController;
    // Taken once: a press during the lift would otherwise rest lower each time, down through the board.
    _initialIronY = transform().Position().y;
    _active = true;
}

Vec3 Iron::PointerWorldPoint() const {
    Vec2 p = world().input().PointerPosition();
    Camera* camera = _mainCamera.Get();
    return camera ? camera->ScreenToWorldPoint({p.x, p.y, 1}) : Vec3{p.x, p.y, 1};
}

void Iron::OnUpdate() {
    if (!_active) return;
    bool held = world().input().PointerHeld();
    // Press comes before Drag in the same frame and resets the last pointer position, so a new
    // touch far from the previous one doesn't make the iron jump.
    if (!_ironPressed && held) Press();
    if (held)
        Drag();
    else if (_ironPressed)
        Release();
}

void Iron::Press() {
    TweenManager& tweens = world().tweens();
    if (Transform* body = _childIronTransform.Get())
        tweens.LocalRotate(*body, _childIronTransformRotation - Vec3{kPressTilt, 0, 0}, kTiltTime);
    if (_steam) _steam->Play();
    _ironPressed = true;
    // The callback captures this pointer rather than the iron, so it doesn't depend on the iron
    // when the lowering ends.
    HapticController* haptics = _hapticController;
    TweenPtr lower = tweens.MoveY(transform(), _initialIronY - _ironDownHeight, kLowerTime);
    lower->SetEase(Ease::OutQuad);
    lower->OnComplete([haptics] {
        if (haptics) haptics->Haptic(HapticKind::HeavyImpact);
    });
    if (_audioController) _audioController->PlayIron();
    _lastInputPosition = PointerWorldPoint();
    if (OnPress.HasListeners()) OnPress.Raise();
}

void Iron::Drag() {
    Vec3 current = PointerWorldPoint();
    Vec3 delta = current - _lastInputPosition;
    // Below the dead zone the last position stays, so slow movement adds up until it counts.
    if (delta.Length() <= kDragDeadZone) return;
    // Caps fast drags: a movement of 0.05 counts as 0.03, which times the gain of 20 slides the
    // iron 0.6 units. The excess is dropped, since the last position still moves to the pointer.
    Vec3 step = ClampLength(delta, kMaxDragStep);
    float heading = SignedAngle(delta, Vec3::Forward(), Vec3::Down());
    TweenManager& tweens = world().tweens();
    Transform& t = transform();
    tweens.Rotate(t, {0, heading, 0}, kTurnTime, RotateMode::Fast)->SetEase(Ease::OutQuad);
    Vec3 at = t.Position();
    float x = at.x + step.x * kDragGain, z = at.z + step.z * kDragGain;
    if (_bounded) {
        x = std::clamp(x, _boundsMin.x, _boundsMax.x);
        // The bounds are 2D, so their y holds world z.
        z = std::clamp(z, _boundsMin.y, _boundsMax.y);
    }
    tweens.MoveX(t, x, kSlideTime)->SetEase(Ease::OutQuad);
    tweens.MoveZ(t, z, kSlideTime)->SetEase(Ease::OutQuad);
    _lastInputPosition = current;
}

void Iron::Release() {
    _ironPressed = false;
    TweenManager& tweens = world().tweens();
    tweens.MoveY(transform(), _initialIronY, kLowerTime)->SetEase(Ease::OutQuad);
    if (Transform* body = _childIronTransform.Get())
        tweens.LocalRotate(*body, _childIronTransformRotation, kTiltTime);
}

}  // namespace Pegloom
