#include "engine/physics/collider.h"

#include "engine/loop/world.h"
#include "engine/physics/physics_world.h"

namespace Loom {

Collider::~Collider() {
    // Only reached registered when the whole scene is torn down: nobody is left to hear an exit.
    if (_physics) _physics->Remove(*this, false);
}

void Collider::OnEnable() {
    world().Subsystem<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (_physics) _physics->Remove(*this, true);
}

void Collider::SetTrigger(bool trigger) {
    if (_trigger == trigger) return;
    _trigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vec3 center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_physics) _physics->MarkChanged(*this);
}

}  // namespace Loom
