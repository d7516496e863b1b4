/*
 * Eases the elapsed share of the blend's duration; a finished or zero-length blend returns the
 * target before the division.
 */
#include "engine/cameras/camera_blend.h"

namespace Loom {

CameraState CameraBlend::Evaluate(const CameraState& target) const {
    if (IsComplete()) return target;
    float t = Loom::Evaluate(_definition.ease, Clamp01(_elapsed / _definition.seconds));
    return CameraState::Mix(_start, target, t);
}

}  // namespace Loom
