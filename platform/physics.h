#pragma once
// Colliders, triggers and ray queries.
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/sphere_collider.h"

namespace Pegloom {
using Loom::BoxCollider;
using Loom::Collider;
using Loom::PhysicsWorld;
using Loom::RaycastHit;
using Loom::SphereCollider;
}  // namespace Pegloom
