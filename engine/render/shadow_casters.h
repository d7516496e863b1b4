#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace Loom {

class Mesh;
class RenderQueue;

// What the shadow map needs this frame, measured against what it was drawn from.
struct ShadowUpdate {
    enum class Kind { Keep, Patch, Redraw };
    Kind kind = Kind::Redraw;
    // For a patch: the texels to draw again, [x0, x1) x [y0, y1), covering every changed caster where it
    // was and where it is.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// What a shadow map was drawn from: the light's view, the map's size and every caster's mesh, place and
// blend. A board at rest draws the same shadow map frame after frame; comparing this record is much
// cheaper than drawing the casters again. When only some casters moved, the map needs drawing again only
// round them. Both records keep their capacity, so a frame allocates nothing.
class ShadowCasters {
public:
    struct Box;  // texels a set of footprints covers
    // Records the casters of `queue`; true when they differ from the last record (or there was none).
    // Switching between instanced and one-draw-per-object drawing counts as a change, so comparing the two
    // ways compares their shadow passes too.
    bool Changed(const RenderQueue& queue, const Mat4& lightViewProjection, int mapSize, bool instanced);
    // As Changed, and where: a patch when the same casters are drawn the same way from the same light and
    // the ones that changed cover at most a quarter of the map.
    ShadowUpdate Compare(const RenderQueue& queue, const Mat4& lightViewProjection, int mapSize,
                         bool instanced);
    // The next Changed() reports a change whatever it sees (the map was drawn from something else).
    void Forget() { _last.clear(); }
    // Whether a copy of `mesh` placed by `model` may cast into the patch's texels.
    static bool Touches(const Mesh& mesh, const float* model, const Mat4& lightViewProjection, int mapSize,
                        const ShadowUpdate& patch);

private:
    void Push(float value);
    void Push(std::uint64_t value);
    void Record(const RenderQueue& queue, const Mat4& lightViewProjection, int mapSize, bool instanced);
    ShadowUpdate Difference(const Mat4& lightViewProjection, int mapSize, const RenderQueue& queue);
    static bool SameCopy(const std::uint32_t* a, const std::uint32_t* b);
    void AddMoved(Box& box, const Mesh& mesh, std::size_t from, std::size_t count, const Mat4& light,
                  int mapSize);

    std::vector<std::uint32_t> _last;
    std::vector<std::uint32_t> _next;
    std::vector<std::size_t> _wasAt, _isAt;  // scratch for AddMoved
};

}  // namespace Loom
