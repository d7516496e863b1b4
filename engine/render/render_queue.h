#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace Loom {

class Material;
class Mesh;

// Per-instance data as the shaders read it.
struct InstanceData {
    float model[16];
    float color[4];
    float params[4];  // morph weight, smoothness, emission, unused
};

// Draws that may share one instanced call: same mesh part, same pipeline state and texture.
struct BatchKey {
    std::uint64_t mesh = 0;
    std::uint64_t texture = 0;
    std::uint32_t subMesh = 0;
    std::uint32_t state = 0;  // unlit | double sided, see RenderQueue
    bool operator==(const BatchKey&) const = default;
    bool operator<(const BatchKey& o) const;
};

struct DrawBatch {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;  // any of the batch: they agree on everything but colour
    bool transparent = false;
    bool castShadows = true;
    bool shadowOnly = false;      // outside the view: only its shadow may fall inside
    float nearest = 0;            // depth of its nearest draw
    const Mesh* shape = nullptr;  // the mesh asked for: `mesh` or a coarser version of it
    float shapeNearest = 0;       // depth of the nearest draw of that shape, whichever version
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
    BatchKey key;

    // Drawn into the shadow map: opaque, lit and not told otherwise.
    bool CastsShadow() const;
};

// Collects one camera's draws and groups them. Opaque draws are grouped by key, and the groups go from
// the nearest to the farthest, so what is hidden behind them (a board under its beads) fails the depth
// test instead of being shaded. The coarser versions of one shape go with it: beads split into a near
// and a far group by detail would otherwise let the cells under the far ones be shaded before them.
// Transparent draws are ordered back to front and grouped only where neighbours agree, so blending stays
// right. Its vectors keep their capacity from frame to frame.
class RenderQueue {
public:
    static constexpr std::uint32_t kStateUnlit = 1;
    static constexpr std::uint32_t kStateDoubleSided = 2;
    static constexpr std::uint32_t kStateNoShadow = 4;
    static constexpr std::uint32_t kStateShadowOnly = 8;

    void Clear();
    // A draw outside the view (`seen` false) is kept only to cast its shadow into it. `shape` is the mesh
    // `mesh` is a coarser version of (null: `mesh` itself).
    void Add(const Mesh& mesh, int subMesh, const Material& material, const Mat4& model, Color color,
             float morphWeight, float depth, bool castShadows = true, bool seen = true,
             const Mesh* shape = nullptr);
    // With `instanced` false every draw is a batch of its own (one draw call per object).
    void Build(bool instanced);

    std::size_t DrawCount() const { return _items.size(); }
    const std::vector<DrawBatch>& Batches() const { return _batches; }
    const std::vector<InstanceData>& Instances() const { return _sorted; }
    // World-space bounds of the opaque draws' origins, those left out of the view too (for fitting the
    // shadow map, which so covers the same ground whatever the camera sees).
    bool OpaqueBounds(Vec3& min, Vec3& max) const;

    static BatchKey KeyOf(const Mesh& mesh, int subMesh, const Material& material);

private:
    struct Item {
        BatchKey key;
        float depth;
        bool transparent;
        std::uint32_t instance;
        const Mesh* mesh;
        const Material* material;
        const Mesh* shape;
    };

    std::vector<Item> _items;
    std::vector<InstanceData> _instances;
    std::vector<InstanceData> _sorted;
    std::vector<DrawBatch> _batches;
    bool _anyOpaque = false;
    Vec3 _opaqueMin, _opaqueMax;

    void IncludeOpaque(Vec3 p);
    void OrderOpaqueBatches();
};

}  // namespace Loom
