/*
 * Keeps a vertex and an index array matched to one instanced batch. Update compares the batch with
 * what was last built, then leaves the arrays alone, has WriteCopy redo a range of copies, or has
 * Build redo everything. Both routes place copy c at c * _floatsPerCopy in _vertices, and what
 * changed is left in _whole, _firstChanged and _changedCount.
 */
#include "engine/render/merged_instances.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/mesh.h"

namespace Loom {

namespace {
// The matrix is column-major with four floats a column; the fourth is skipped. Column 3 is the
// translation.
Vec3 Column(const float* m, int c) {
    return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]};
}
}  // namespace

bool MergedInstances::Suits(const DrawBatch& batch) {
    return !batch.transparent && batch.instanceCount >= kMinInstances &&
           batch.mesh->vertices.size() <= kMaxVertices;
}

bool MergedInstances::Update(const DrawBatch& batch, const std::vector<InstanceData>& instances) {
    const Mesh& mesh = *batch.mesh;
    const InstanceData* first = instances.data() + batch.firstInstance;
    // The size test also keeps the comparison below inside _built.
    bool sameShape = _mesh == mesh.Id() && _version == mesh.Version() && _subMesh == batch.subMesh &&
                     _built.size() == batch.instanceCount;
    if (sameShape) {
        // One range covers all changes: if copies 3 and 7 differ, lo is 3, hi is 7, and copies 3
        // to 7 are rewritten, a count of 5. lo left at instanceCount means nothing differed.
        std::size_t lo = batch.instanceCount, hi = 0;
        for (std::size_t c = 0; c < batch.instanceCount; ++c)
            if (std::memcmp(&_built[c], first + c, sizeof(InstanceData)) != 0) lo = std::min(lo, c), hi = c;
        if (lo == batch.instanceCount) return false;
        for (std::size_t c = lo; c <= hi; ++c) {
            _built[c] = first[c];
            WriteCopy(mesh, c, first[c]);
        }
        _whole = false;
        _firstChanged = lo;
        _changedCount = hi - lo + 1;
        return true;
    }
    _mesh = mesh.Id();
    _version = mesh.Version();
    _subMesh = batch.subMesh;
    _built.assign(first, first + batch.instanceCount);
    Build(batch, first);
    _whole = true;
    _firstChanged = 0;
    _changedCount = batch.instanceCount;
    return true;
}

void MergedInstances::WriteCopy(const Mesh& mesh, std::size_t c, const InstanceData& d) {
    // HasMorph checks only the positions, so the normals are checked here; a mismatch bakes the
    // base shape.
    bool morph = mesh.HasMorph() && mesh.morphNormals.size() == mesh.vertices.size();
    const float* m = d.model;
    Vec3 x = Column(m, 0), y = Column(m, 1), z = Column(m, 2), t = Column(m, 3);
    // As the surface shader turns normals: over the squared scales, then back to unit length.
    Vec3 s2{std::max(x.SqrLength(), 1e-10f), std::max(y.SqrLength(), 1e-10f),
            std::max(z.SqrLength(), 1e-10f)};
    float w = d.params[0];
    float* out = _vertices.data() + c * _floatsPerCopy;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i, out += kFloatsPerVertex) {
        const Vertex& v = mesh.vertices[i];
        Vec3 p = morph ? Lerp(v.position, mesh.morphPositions[i], w) : v.position;
        Vec3 n = morph ? Lerp(v.normal, mesh.morphNormals[i], w) : v.normal;
        Vec3 wp = x * p.x + y * p.y + z * p.z + t;
        // A column of length 2 gives s2 = 4, so a normal's share along it becomes 2 / 4 = 0.5, the
        // inverse scale. The floor on s2 avoids dividing by zero for a flattened axis.
        Vec3 wn = (x * (n.x / s2.x) + y * (n.y / s2.y) + z * (n.z / s2.z)).Normalized();
        // The morph slots repeat the blended vertex and the first param is 0, as the weight is
        // already baked in.
        const float vertex[kFloatsPerVertex] = {
            wp.x,       wp.y,       wp.z, wn.x,        wn.y,        wn.z, v.uv.x,     v.uv.y,
            wp.x,       wp.y,       wp.z, wn.x,        wn.y,        wn.z, d.color[0], d.color[1],
            d.color[2], d.color[3], 0,    d.params[1], d.params[2], 0};
        std::memcpy(out, vertex, sizeof vertex);
    }
}

void MergedInstances::Build(const DrawBatch& batch, const InstanceData* first) {
    const Mesh& mesh = *batch.mesh;
    SubMesh part = mesh.GetSubMesh(batch.subMesh);
    auto count = static_cast<std::uint32_t>(mesh.vertices.size());
    // Set before the resize and WriteCopy, which both rely on it.
    _floatsPerCopy = static_cast<std::size_t>(count) * kFloatsPerVertex;
    _vertices.resize(_floatsPerCopy * batch.instanceCount);
    _indices.clear();
    for (std::uint32_t c = 0; c < batch.instanceCount; ++c) {
        WriteCopy(mesh, c, first[c]);
        // With 4 vertices a copy, index 3 of copy 2 becomes 2 * 4 + 3 = 11.
        std::uint32_t base = c * count;
        for (std::uint32_t k = 0; k < part.indexCount; ++k)
            _indices.push_back(base + mesh.indices[part.firstIndex + k]);
    }
}

}  // namespace Loom
