#include "engine/render/deformable_renderer.h"

#include <algorithm>

namespace Loom {

void DeformableRenderer::SetWeight(float weight) {
    _weight = std::clamp(weight, 0.0f, 1.0f);
}

void DeformableRenderer::Submit(RenderQueue& queue, const RenderView& view) const {
    // Without a morph target the shader would blend towards nothing.
    if (_mesh) SubmitMesh(queue, view, *_mesh, _mesh->HasMorph() ? _weight : 0);
}

}  // namespace Loom
