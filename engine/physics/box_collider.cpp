/*
 * Builds the box's world volume from its object's placement when asked.
 */
#include "engine/physics/box_collider.h"

#include "engine/scene/transform.h"

namespace Loom {

WorldShape BoxCollider::ComputeShape() const {
    return WorldShape::BoxUnder(transform().LocalToWorld(), Center(), _size);
}

}  // namespace Loom
