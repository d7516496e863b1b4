/*
 * Places the collider's local sphere in world space, using its object's current local-to-world
 * matrix.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/scene/transform.h"

namespace Loom {

WorldShape SphereCollider::ComputeShape() const {
    return WorldShape::SphereUnder(transform().LocalToWorld(), Center(), _radius);
}

}  // namespace Loom
