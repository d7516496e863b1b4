#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/screen/screen.h"
#include "engine/ui/ui_draw_list.h"

namespace Loom {

class Transform;

// What a graphic needs while it adds its quads to the frame's draw list: the canvas scale (for crisp
// glyphs), the grey-out effect in force, and a way to turn rectangles in its own space into screen quads.
class UiDrawContext {
public:
    using SeenTextures = std::vector<std::pair<const UiTexture*, std::uint32_t>>;
    // `seen` is scratch space kept by the caller, so building a frame's list allocates nothing.
    UiDrawContext(UiDrawList& list, float canvasScale, SeenTextures& seen)
        : _list(list), _canvasScale(canvasScale), _seen(seen) {
        _seen.clear();
    }

    float CanvasScale() const { return _canvasScale; }
    const UiEffectParams& Effect() const { return _effect; }
    void SetEffect(const UiEffectParams& e) { _effect = e; }

    // `local` is in the space of `t` (scale and translation only, as UI objects are never turned).
    void AddQuad(const Mat4& localToWorld, Rect local, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color,
                 const UiTexture* texture, const RenderTexture* renderTexture = nullptr);

    // Whether a texture already used this frame has changed since (a glyph atlas that grew): the
    // quads that used it carry stale coordinates and the list must be built again.
    bool TexturesChanged() const;

private:
    void Note(const UiTexture* texture);

    UiDrawList& _list;
    float _canvasScale;
    UiEffectParams _effect;
    SeenTextures& _seen;
};

}  // namespace Loom
