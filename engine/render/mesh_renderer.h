/*
 * Pairs a shared mesh with the materials kept by the base renderer.
 */
#pragma once
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Loom {

// Draws a mesh with one material per part.
class MeshRenderer : public ComponentOf<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshPtr mesh, MaterialPtr material = nullptr) : _mesh(std::move(mesh)) {
        if (material) SetMaterial(std::move(material));
    }

    const MeshPtr& GetMesh() const { return _mesh; }
    void SetMesh(MeshPtr mesh) { _mesh = std::move(mesh); }

    // The original must be a MeshRenderer, as the cast is unchecked. Only the pointer is copied,
    // so both then show the same mesh and any later edit to it.
    void ResetFrom(const Component& original) override {
        Renderer::ResetFrom(original);
        _mesh = static_cast<const MeshRenderer&>(original)._mesh;
    }
    void Submit(RenderQueue& queue, const RenderView& view) const override;

private:
    MeshPtr _mesh;
};

}  // namespace Loom
