/*
 * Queues the held mesh for drawing, or nothing while unset.
 */
#include "engine/render/mesh_renderer.h"

namespace Loom {

void MeshRenderer::Submit(RenderQueue& queue, const RenderView& view) const {
    if (_mesh) SubmitMesh(queue, view, *_mesh, 0);
}

}  // namespace Loom
