#pragma once
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace Loom {

class Mesh;
class RenderQueue;
struct RenderView;

// Base of everything drawn. Holds the material slots with the "own material" rule: asking for a slot's
// material gives this renderer its own copy the first time, so tinting one object never tints the
// others; assigning a material shares it. A copy of the renderer (an instantiated template) shares the
// materials it was copied with until it asks for its own.
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& o);

    int MaterialCount() const { return static_cast<int>(_materials.size()); }
    // This renderer's own copy of the slot's material (made on first use).
    MaterialPtr GetMaterial(int slot = 0);
    // The material as assigned, shared with whoever else uses it; null for an empty slot.
    MaterialPtr SharedMaterial(int slot = 0) const;
    // Shares `material` in the slot, growing the slot list when needed.
    void SetMaterial(MaterialPtr material, int slot = 0);
    void SetMaterials(std::vector<MaterialPtr> materials);
    const std::vector<MaterialPtr>& SharedMaterials() const { return _materials; }
    // Own copies of every slot.
    std::vector<MaterialPtr> GetMaterials();

    bool castShadows = true;

    // The original's materials, shared again, and its shadow flag.
    void ResetFrom(const Component& original) override;

    // Adds this renderer's draws for one camera.
    virtual void Submit(RenderQueue& queue, const RenderView& view) const = 0;

protected:
    // Draws every material slot of `mesh`; slots past the mesh's parts draw its last part again.
    void SubmitMesh(RenderQueue& queue, const RenderView& view, const Mesh& mesh, float morphWeight) const;

private:
    std::vector<MaterialPtr> _materials;
    std::vector<bool> _owned;
};

}  // namespace Loom
