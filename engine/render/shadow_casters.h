#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace Loom {

class RenderQueue;

// What a shadow map was drawn from: the light's view, the map's size and every caster's mesh, place and
// blend. A board at rest draws the same shadow map frame after frame; comparing this record is much
// cheaper than drawing the casters again. Both records keep their capacity, so a frame allocates nothing.
class ShadowCasters {
public:
    // Records the casters of `queue`; true when they differ from the last record (or there was none).
    // Switching between instanced and one-draw-per-object drawing counts as a change, so comparing the two
    // ways compares their shadow passes too.
    bool Changed(const RenderQueue& queue, const Mat4& lightViewProjection, int mapSize, bool instanced);
    // The next Changed() reports a change whatever it sees (the map was drawn from something else).
    void Forget() { _last.clear(); }

private:
    void Push(float value);
    void Push(std::uint64_t value);

    std::vector<std::uint32_t> _last;
    std::vector<std::uint32_t> _next;
};

}  // namespace Loom
