#pragma once
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Loom {

// Draws a mesh blended towards its morph target: weight 0 shows the base shape, 1 the morphed one
// (a shape from upright to squashed). The blend runs on the GPU, so such meshes still batch.
class DeformableRenderer : public ComponentOf<DeformableRenderer, Renderer> {
public:
    DeformableRenderer() = default;
    explicit DeformableRenderer(MeshPtr mesh, MaterialPtr material = nullptr) : _mesh(std::move(mesh)) {
        if (material) SetMaterial(std::move(material));
    }

    const MeshPtr& GetMesh() const { return _mesh; }
    void SetMesh(MeshPtr mesh) { _mesh = std::move(mesh); }
    float Weight() const { return _weight; }
    // Clamped to 0..1.
    void SetWeight(float weight);

    void ResetFrom(const Component& original) override {
        Renderer::ResetFrom(original);
        const auto& o = static_cast<const DeformableRenderer&>(original);
        _mesh = o._mesh;
        _weight = o._weight;
    }
    void Submit(RenderQueue& queue, const RenderView& view) const override;

private:
    MeshPtr _mesh;
    float _weight = 0;
};

}  // namespace Loom
