/*
 * Moves, colours and melts a single bead. The trigger callbacks only set a flag; OnUpdate turns
 * the flagged time into melt progress, drives the animator with it and raises the event at 1. Jump
 * and Rollback move the bead itself, while a wobble moves only its look, so the two do not fight
 * over one transform.
 */
#include "crafting/bead.h"

#include "platform/frame_loop.h"

namespace Pegloom {

void Bead::OnStart() {
    _animator = gameObject().GetComponentInChildren<Animator>(true);
}

void Bead::SetMaterial(const MaterialPtr& material) {
    if (auto* deformable = gameObject().GetComponentInChildren<DeformableRenderer>(false))
        deformable->SetMaterial(material);
    if (auto* plain = gameObject().GetComponentInChildren<MeshRenderer>(true)) plain->SetMaterial(material);
}

TweenPtr Bead::Jump(Vec3 transformPoint) {
    _initialPosition = transform().Position();
    return world().tweens().Jump(transform(), transformPoint, kJumpPower, 1, kJumpTime);
}

Transform* Bead::Look() const {
    auto* renderer = gameObject().GetComponentInChildren<DeformableRenderer>(true);
    return renderer ? &renderer->transform() : nullptr;
}

void Bead::Wobble() {
    Transform* look = Look();
    if (!look) return;
    // Before the rest position is read: in mid-swing the look is off centre, and that offset would
    // be kept as its rest.
    StopWobble();
    _lookRest = look->LocalPosition();
    _wobble = world().tweens().PunchPosition(*look, Vec3::Right() * kWobbleReach, kWobbleTime, kWobbleSwings);
}

// A wobble cut short would leave the look off centre, in this bead or in the next one a pool hands out.
void Bead::StopWobble() {
    if (!_wobble) return;
    _wobble->Kill();
    _wobble.reset();
    if (Transform* look = Look()) look->SetLocalPosition(_lookRest);
}

void Bead::Rollback(ObjectPool* pool) {
    StopWobble();
    TweenPtr back = world().tweens().Jump(transform(), _initialPosition, kJumpPower, 1, kRollbackTime);
    // The bead or its pool may be gone by the time the flight ends, so the callback holds handles
    // and tests the bead first.
    Ref<GameObject> self(gameObject());
    Ref<ObjectPool> home(pool);
    back->OnComplete([self, home] {
        if (self) ObjectPool::Release(home.Get(), *self);
    });
}

void Bead::ResetFrom(const Component& original) {
    const auto& o = static_cast<const Bead&>(original);
    _initialPosition = o._initialPosition;
    _ironProgress = o._ironProgress;
    _triggerEntered = false;
    OnIronCollision.Clear();
    StopWobble();
}

void Bead::OnTriggerEnter(Collider& other) {
    if (OnIronCollision.HasListeners() && other.gameObject().CompareTag("Iron")) _triggerEntered = true;
}

void Bead::OnTriggerExit(Collider&) {
    // Whatever leaves ends the contact: with one iron on the board, that is the iron.
    if (_triggerEntered && OnIronCollision.HasListeners()) _triggerEntered = false;
}

void Bead::OnUpdate() {
    if (!_triggerEntered || !OnIronCollision.HasListeners()) return;
    // At 60 frames per second each frame adds 4/60, about 0.067, so a fresh bead takes about 15
    // frames.
    _ironProgress += world().time().Delta() * kMeltRate;
    if (_animator) _animator->SetFloat(Progress, _ironProgress);
    if (_ironProgress >= 1) {
        // Dropped before the event, so one contact does not raise it again in the next frame.
        _triggerEntered = false;
        OnIronCollision.Raise(*this);
    }
}

}  // namespace Pegloom
