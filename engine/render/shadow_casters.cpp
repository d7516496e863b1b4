#include "engine/render/shadow_casters.h"

#include <cstring>
#include <utility>

#include "engine/render/mesh.h"
#include "engine/render/render_queue.h"

namespace Loom {

void ShadowCasters::Push(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    _next.push_back(bits);
}

void ShadowCasters::Push(std::uint64_t value) {
    _next.push_back(static_cast<std::uint32_t>(value));
    _next.push_back(static_cast<std::uint32_t>(value >> 32));
}

bool ShadowCasters::Changed(const RenderQueue& queue, const Mat4& lightViewProjection, int mapSize,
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
    bool changed = _next != _last;
    std::swap(_next, _last);
    return changed;
}

}  // namespace Loom
