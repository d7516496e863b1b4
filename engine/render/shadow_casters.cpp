#include "engine/render/shadow_casters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/render/mesh.h"
#include "engine/render/render_queue.h"

namespace Loom {

namespace {
// The record: the light's matrix and the map's size and way, then per caster batch its mesh, version,
// part and count, then per copy its model matrix and morph weight.
constexpr std::size_t kHeader = 16 + 2;
constexpr std::size_t kBatchHeader = 6;
constexpr std::size_t kPerCopy = 16 + 1;
// Beyond this share of the map a patch costs about what drawing it all does.
constexpr long kMostPatched = 4;
// Texels added round a patch: the edges of a caster's footprint and the bias offset.
constexpr float kPatchMargin = 2;

}  // namespace

struct ShadowCasters::Box {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Add(float x, float y, float r) {
        x0 = std::min(x0, x - r), y0 = std::min(y0, y - r);
        x1 = std::max(x1, x + r), y1 = std::max(y1, y + r);
    }
};

namespace {
using Box = ShadowCasters::Box;

// Where a copy of `mesh` placed by `model` falls on the map, in texels: round its bounding sphere, which
// covers the morph target too.
void AddFootprint(Box& box, const Mesh& mesh, const float* model, const Mat4& light, int mapSize) {
    Vec3 center;
    float radius = 0;
    mesh.BoundingSphere(center, radius);
    Mat4 m;
    std::memcpy(m.m, model, sizeof m.m);
    float scale = 0;
    for (int c = 0; c < 3; ++c)
        scale = std::max(scale, Vec3{m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}.Length());
    Vec3 p = light.MultiplyPoint(m.MultiplyPoint(center));
    // An orthographic light: one scale across its view.
    float across = Vec3{light.At(0, 0), light.At(0, 1), light.At(0, 2)}.Length();
    float half = static_cast<float>(mapSize) * 0.5f;
    box.Add((p.x + 1) * half, (p.y + 1) * half, radius * scale * across * half + kPatchMargin);
}
}  // namespace

bool ShadowCasters::SameCopy(const std::uint32_t* a, const std::uint32_t* b) {
    return std::equal(a, a + kPerCopy, b);
}

// The copies at word `from` on, `count` of them, in either record: sorted by their words, the ones in
// both are skipped and the rest add their footprints.
void ShadowCasters::AddMoved(Box& box, const Mesh& mesh, std::size_t from, std::size_t count,
                             const Mat4& light, int mapSize) {
    auto order = [](const std::vector<std::uint32_t>& record, std::vector<std::size_t>& at, std::size_t from,
                    std::size_t count) {
        at.clear();
        for (std::size_t c = 0; c < count; ++c) at.push_back(from + c * kPerCopy);
        std::sort(at.begin(), at.end(), [&record](std::size_t x, std::size_t y) {
            return std::lexicographical_compare(record.begin() + x, record.begin() + x + kPerCopy,
                                                record.begin() + y, record.begin() + y + kPerCopy);
        });
    };
    order(_last, _wasAt, from, count);
    order(_next, _isAt, from, count);
    auto footprint = [&](const std::vector<std::uint32_t>& record, std::size_t at) {
        float model[16];
        std::memcpy(model, record.data() + at, sizeof model);
        AddFootprint(box, mesh, model, light, mapSize);
    };
    std::size_t w = 0, i = 0;
    while (w < count || i < count) {
        if (w < count && i < count && SameCopy(_last.data() + _wasAt[w], _next.data() + _isAt[i])) {
            ++w, ++i;
            continue;
        }
        bool wasFirst =
            i == count || (w < count && std::lexicographical_compare(
                                            _last.begin() + _wasAt[w], _last.begin() + _wasAt[w] + kPerCopy,
                                            _next.begin() + _isAt[i], _next.begin() + _isAt[i] + kPerCopy));
        if (wasFirst)
            footprint(_last, _wasAt[w++]);
        else
            footprint(_next, _isAt[i++]);
    }
}

bool ShadowCasters::Touches(const Mesh& mesh, const float* model, const Mat4& lightViewProjection,
                            int mapSize, const ShadowUpdate& patch) {
    Box box;
    AddFootprint(box, mesh, model, lightViewProjection, mapSize);
    return box.x1 >= static_cast<float>(patch.x0) && box.x0 <= static_cast<float>(patch.x1) &&
           box.y1 >= static_cast<float>(patch.y0) && box.y0 <= static_cast<float>(patch.y1);
}

void ShadowCasters::Push(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    _next.push_back(bits);
}

void ShadowCasters::Push(std::uint64_t value) {
    _next.push_back(static_cast<std::uint32_t>(value));
    _next.push_back(static_cast<std::uint32_t>(value >> 32));
}

void ShadowCasters::Record(const RenderQueue& queue, const Mat4& lightViewProjection, int mapSize,
                           bool instanced) {
    _next.clear();
    for (float v : lightViewProjection.m) Push(v);
    Push(static_cast<std::uint64_t>(mapSize) << 1 | (instanced ? 1 : 0));
    const auto& instances = queue.Instances();
    for (const DrawBatch& b : queue.Batches()) {
        if (!b.CastsShadow()) continue;
        Push(b.mesh->Id());
        Push(b.mesh->Version());
        Push(static_cast<std::uint64_t>(b.subMesh) << 32 | b.instanceCount);
        for (std::uint32_t i = b.firstInstance; i < b.firstInstance + b.instanceCount; ++i) {
            for (float v : instances[i].model) Push(v);
            Push(instances[i].params[0]);  // the morph weight changes the shape
        }
    }
}

bool ShadowCasters::Changed(const RenderQueue& queue, const Mat4& lightViewProjection, int mapSize,
                            bool instanced) {
    Record(queue, lightViewProjection, mapSize, instanced);
    bool changed = _next != _last;
    std::swap(_next, _last);
    return changed;
}

ShadowUpdate ShadowCasters::Compare(const RenderQueue& queue, const Mat4& lightViewProjection, int mapSize,
                                    bool instanced) {
    Record(queue, lightViewProjection, mapSize, instanced);
    ShadowUpdate update;
    if (_next == _last)
        update.kind = ShadowUpdate::Kind::Keep;
    else if (_next.size() == _last.size() &&
             std::equal(_next.begin(), _next.begin() + kHeader, _last.begin()))
        update = Difference(lightViewProjection, mapSize, queue);
    std::swap(_next, _last);
    return update;
}

// Both records have the same light, size and length; the casters that differ, where they were (in the
// last record) and where they are (in this one), bound the patch. A copy that only changed its place in
// its batch (a bead hopping past the others of its row in depth) is no change: within the run of slots
// that differ, the copies both records hold are matched up and left out.
ShadowUpdate ShadowCasters::Difference(const Mat4& light, int mapSize, const RenderQueue& queue) {
    ShadowUpdate redraw;
    Box box;
    std::size_t at = kHeader;
    for (const DrawBatch& b : queue.Batches()) {
        if (!b.CastsShadow()) continue;
        if (!std::equal(_next.begin() + at, _next.begin() + at + kBatchHeader, _last.begin() + at))
            return redraw;
        at += kBatchHeader;
        std::size_t lo = b.instanceCount, hi = 0;
        for (std::uint32_t i = 0; i < b.instanceCount; ++i)
            if (!SameCopy(_next.data() + at + i * kPerCopy, _last.data() + at + i * kPerCopy)) {
                lo = std::min<std::size_t>(lo, i);
                hi = i;
            }
        if (lo <= hi) AddMoved(box, *b.mesh, at + lo * kPerCopy, hi - lo + 1, light, mapSize);
        at += b.instanceCount * kPerCopy;
    }
    ShadowUpdate patch;
    patch.kind = ShadowUpdate::Kind::Patch;
    patch.x0 = std::clamp(static_cast<int>(std::floor(box.x0)), 0, mapSize);
    patch.y0 = std::clamp(static_cast<int>(std::floor(box.y0)), 0, mapSize);
    patch.x1 = std::clamp(static_cast<int>(std::ceil(box.x1)), 0, mapSize);
    patch.y1 = std::clamp(static_cast<int>(std::ceil(box.y1)), 0, mapSize);
    if (patch.x1 <= patch.x0 || patch.y1 <= patch.y0) return redraw;
    const long area = static_cast<long>(patch.x1 - patch.x0) * (patch.y1 - patch.y0);
    if (area * kMostPatched > static_cast<long>(mapSize) * mapSize) return redraw;
    return patch;
}

}  // namespace Loom
