#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_texture.h"

namespace Loom {

class RenderTexture;

enum class UiColorMode : std::uint8_t { Multiply, Fill, Add };

// The grey-out effect as a quad carries it: grey first, then the colour mode.
struct UiEffectParams {
    float grey = 0;  // 0 full colour .. 1 luminance only
    UiColorMode colorMode = UiColorMode::Multiply;
    float colorFactor = 0;  // how much of the colour mode applies
    Color effectColor = Color::White();
    bool operator==(const UiEffectParams&) const = default;
};

// The pixel shader of every UI quad, for the renderer to mirror: `c` is texel x tint, straight alpha.
inline Color ApplyUiEffect(Color c, const UiEffectParams& e) {
    if (e.grey > 0) {
        float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        c = {Lerp(c.r, l, e.grey), Lerp(c.g, l, e.grey), Lerp(c.b, l, e.grey), c.a};
    }
    if (e.colorFactor > 0) {
        const Color& k = e.effectColor;
        float f = e.colorFactor;
        switch (e.colorMode) {
            case UiColorMode::Multiply:
                c = {Lerp(c.r, c.r * k.r, f), Lerp(c.g, c.g * k.g, f), Lerp(c.b, c.b * k.b, f), c.a};
                break;
            case UiColorMode::Fill:
                c = {Lerp(c.r, k.r, f), Lerp(c.g, k.g, f), Lerp(c.b, k.b, f), c.a};
                break;
            case UiColorMode::Add:
                c = {Clamp01(c.r + k.r * f), Clamp01(c.g + k.g * f), Clamp01(c.b + k.b * f), c.a};
                break;
        }
    }
    return c;
}

// One axis-aligned, textured, tinted rectangle in screen pixels (origin at the lower left). Texture
// coordinates run from the image's top left (0, 0) to its bottom right (1, 1); `uvTopLeft` belongs to the
// quad's top-left corner (min.x, max.y). Without a texture the quad is plain `color`.
struct UiQuad {
    Vec2 min, max;
    Vec2 uvTopLeft{0, 0}, uvBottomRight{1, 1};
    Color color = Color::White();
    const UiTexture* texture = nullptr;
    // Set instead of `texture` for a raw image showing what a camera rendered (the renderer owns its pixels).
    const RenderTexture* renderTexture = nullptr;
    UiEffectParams effect;
};

// Quads of one canvas, back to front.
struct UiCanvasBatch {
    int sortOrder = 0;
    std::size_t first = 0;
    std::size_t count = 0;
};

// What the UI asks the renderer to draw this frame: canvases by sort order, each back to front, over the
// 3D picture, alpha-blended. `textures` lists every CPU texture the quads use (each once).
struct UiDrawList {
    std::vector<UiQuad> quads;
    std::vector<UiCanvasBatch> canvases;
    std::vector<const UiTexture*> textures;

    void Clear() {
        quads.clear();
        canvases.clear();
        textures.clear();
    }
};

}  // namespace Loom
