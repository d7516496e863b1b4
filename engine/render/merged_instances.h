#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/render_queue.h"

namespace Loom {

// Many copies of a small mesh as one mesh: every copy's vertices moved into world space, with its colour
// and surface values and its blend baked in, so one plain draw shows them all. A software rasteriser pays
// for each instance far more than for a dozen vertices. Rebuilt only when the copies or the mesh change, and
// then only the copies that changed when the mesh and their number stay (a bead hopping on a full board).
class MergedInstances {
public:
    static constexpr std::size_t kMaxVertices = 64;     // of the mesh
    static constexpr std::uint32_t kMinInstances = 16;  // fewer gain too little for the copying
    // Position, normal, uv, morph position and normal (the position and normal again), colour, params:
    // the mesh layout, then what instances carry.
    static constexpr int kFloatsPerVertex = 22;

    // An opaque batch of many copies of a small mesh.
    static bool Suits(const DrawBatch& batch);

    // Brings the arrays up to date with the batch; true when they changed.
    bool Update(const DrawBatch& batch, const std::vector<InstanceData>& instances);
    const std::vector<float>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    // What the last Update that changed something changed: everything (the indices too), or only the
    // vertices of copies [first, first + count), FloatsPerCopy() each.
    bool RebuiltWhole() const { return _whole; }
    std::size_t FirstChanged() const { return _firstChanged; }
    std::size_t ChangedCount() const { return _changedCount; }
    std::size_t FloatsPerCopy() const { return _floatsPerCopy; }

private:
    void Build(const DrawBatch& batch, const InstanceData* first);
    // Rewrites copy `c`'s vertices from its instance.
    void WriteCopy(const Mesh& mesh, std::size_t c, const InstanceData& d);

    std::uint64_t _mesh = 0, _version = 0;
    int _subMesh = -1;
    std::vector<InstanceData> _built;  // the copies as last built
    std::vector<float> _vertices;
    std::vector<std::uint32_t> _indices;
    bool _whole = true;
    std::size_t _firstChanged = 0, _changedCount = 0, _floatsPerCopy = 0;
};

}  // namespace Loom
