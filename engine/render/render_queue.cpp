/*
 * Turns one camera's draws into batches that can each go out as a single instanced call. Add
 * stores the instance data and an item that refers to it by index; Build sorts the items, copies
 * the data in that order into a second array and cuts it into runs. A batch names its run by first
 * instance and count, so opaque batches can be reordered afterwards without moving any data.
 * Meshes and materials are held as plain pointers and must outlive the batches. Clear comes before
 * the next camera's draws.
 */
#include "engine/render/render_queue.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace Loom {

// Looks at the same four fields as equality does, so sorting puts equal keys side by side, which
// Build needs to merge them.
bool BatchKey::operator<(const BatchKey& o) const {
    if (state != o.state) return state < o.state;
    if (texture != o.texture) return texture < o.texture;
    if (mesh != o.mesh) return mesh < o.mesh;
    return subMesh < o.subMesh;
}

bool DrawBatch::CastsShadow() const {
    return !transparent && castShadows && !material->Unlit();
}

BatchKey RenderQueue::KeyOf(const Mesh& mesh, int subMesh, const Material& m) {
    BatchKey k;
    k.mesh = mesh.Id();
    k.subMesh = static_cast<std::uint32_t>(subMesh);
    // A render texture wins when the material has both kinds; with neither, the key's texture
    // stays 0.
    if (m.GetRenderTexture())
        k.texture = reinterpret_cast<std::uintptr_t>(m.GetRenderTexture().get());
    else if (m.GetTexture())
        k.texture = m.GetTexture()->Id();
    k.state = (m.Unlit() ? kStateUnlit : 0) | (m.DoubleSided() ? kStateDoubleSided : 0);
    return k;
}

void RenderQueue::Clear() {
    _items.clear();
    _instances.clear();
    _sorted.clear();
    _batches.clear();
    _anyOpaque = false;
}

void RenderQueue::Add(const Mesh& mesh, int subMesh, const Material& material, const Mat4& model, Color color,
                      float morphWeight, float depth, bool castShadows, bool seen, const Mesh* shape) {
    // The colour's alpha alone can make a draw transparent: 0.9995 still counts as opaque, 0.99
    // does not.
    bool transparent = material.Transparent() || color.a < 0.999f;
    // Elements 12 to 14 hold the translation. This runs before the early return below, so opaque
    // draws dropped there still widen the bounds.
    if (!transparent) IncludeOpaque({model.m[12], model.m[13], model.m[14]});
    if (!seen && (transparent || !castShadows || material.Unlit())) return;
    InstanceData d;
    std::memcpy(d.model, model.m, sizeof d.model);
    d.color[0] = color.r;
    d.color[1] = color.g;
    d.color[2] = color.b;
    d.color[3] = color.a;
    d.params[0] = morphWeight;
    d.params[1] = material.Smoothness();
    d.params[2] = material.Emission();
    d.params[3] = 0;
    auto index = static_cast<std::uint32_t>(_instances.size());
    _instances.push_back(d);
    BatchKey key = KeyOf(mesh, subMesh, material);
    // These two bits split draws that otherwise match, since the flags are stored once per batch:
    // a double-sided draw without a shadow gets state 2 | 4 = 6.
    if (!castShadows) key.state |= kStateNoShadow;
    if (!seen) key.state |= kStateShadowOnly;
    _items.push_back({key, depth, transparent, index, &mesh, &material, shape ? shape : &mesh});
}

void RenderQueue::Build(bool instanced) {
    // Opaque first, grouped by key; then transparent, farthest first. Ties go in the order the draws came,
    // so a bead hopping in a row of beads at one depth leaves the others where they were in the shadow
    // casters' record, and only its own patch of the map is drawn again.
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return b.transparent;
        if (a.transparent) {
            if (a.depth != b.depth) return a.depth > b.depth;
            if (!(a.key == b.key)) return a.key < b.key;
            return a.instance < b.instance;
        }
        if (!(a.key == b.key)) return a.key < b.key;
        if (a.depth != b.depth)
            return a.depth < b.depth;  // front to back inside a batch helps the depth test
        // The instance index is unique, so no two items tie and the unstable std::sort gives a
        // repeatable order.
        return a.instance < b.instance;
    });
    _sorted.clear();
    _batches.clear();
    BatchKey lastKey;
    for (const Item& item : _items) {
        auto slot = static_cast<std::uint32_t>(_sorted.size());
        _sorted.push_back(_instances[item.instance]);
        if (instanced && !_batches.empty()) {
            DrawBatch& last = _batches.back();
            // Transparency is compared separately because the key doesn't hold it. Opaque keys A,
            // A, B give two batches: first 0 with count 2, then first 2 with count 1.
            if (last.transparent == item.transparent && lastKey == item.key) {
                ++last.instanceCount;
                continue;
            }
        }
        bool shadows = (item.key.state & kStateNoShadow) == 0;
        bool shadowOnly = (item.key.state & kStateShadowOnly) != 0;
        _batches.push_back({item.mesh, static_cast<int>(item.key.subMesh), item.material, item.transparent,
                            shadows, shadowOnly, item.depth, item.shape, item.depth, slot, 1, item.key});
        lastKey = item.key;
    }
    OrderOpaqueBatches();
}

// A batch's draws run front to back, so its first is its nearest.
void RenderQueue::OrderOpaqueBatches() {
    // Build has already put the transparent batches last; they stay out of both sorts to keep
    // their back-to-front order.
    auto opaqueEnd =
        std::find_if(_batches.begin(), _batches.end(), [](const DrawBatch& b) { return b.transparent; });
    // Brings the batches of one shape together, nearest first, so the first of each run holds the
    // depth the whole run is given.
    std::sort(_batches.begin(), opaqueEnd, [](const DrawBatch& a, const DrawBatch& b) {
        if (a.shape != b.shape) return std::less<const Mesh*>()(a.shape, b.shape);
        if (a.nearest != b.nearest) return a.nearest < b.nearest;
        return a.firstInstance < b.firstInstance;
    });
    for (auto first = _batches.begin(); first != opaqueEnd;) {
        auto last = first;
        while (last != opaqueEnd && last->shape == first->shape) (last++)->shapeNearest = first->nearest;
        first = last;
    }
    std::sort(_batches.begin(), opaqueEnd, [](const DrawBatch& a, const DrawBatch& b) {
        if (a.shapeNearest != b.shapeNearest) return a.shapeNearest < b.shapeNearest;
        // Keeps two shapes with equal nearest depth from interleaving. With S at 2 and 9 and T at
        // 5, the order is S2, S9, T5.
        if (a.shape != b.shape) return std::less<const Mesh*>()(a.shape, b.shape);
        if (a.nearest != b.nearest) return a.nearest < b.nearest;
        return a.firstInstance < b.firstInstance;
    });
}

// The corners mean something only when this returns true, as Clear resets the flag but not them.
bool RenderQueue::OpaqueBounds(Vec3& min, Vec3& max) const {
    min = _opaqueMin;
    max = _opaqueMax;
    return _anyOpaque;
}

void RenderQueue::IncludeOpaque(Vec3 p) {
    if (!_anyOpaque) {
        _opaqueMin = _opaqueMax = p;
        _anyOpaque = true;
        return;
    }
    for (int i = 0; i < 3; ++i) {
        _opaqueMin[i] = std::min(_opaqueMin[i], p[i]);
        _opaqueMax[i] = std::max(_opaqueMax[i], p[i]);
    }
}

}  // namespace Loom
