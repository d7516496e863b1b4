#pragma once
#include <memory>
#include <vector>

#include "levels/bead_symbol.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace Pegloom {

// Textures by symbol (index = the symbol's value).
using BeadSymbolTextures = std::vector<TexturePtr>;

// The colour symbols, drawn in code: each a white shape inside a thin ring on a clear square, made to be
// tinted by its material. The ring outlines the hint or badge it lies on; the shapes are bold enough to
// tell apart at a cell's size on a phone and sharp at a box's.
class BeadSymbolArt {
public:
    // Texels a side: sharp at a box's size on a large phone; mipmaps keep small cells smooth.
    static constexpr int kSize = 128;
    // The ring's radius as a share of the side, so a backing disc can be sized to it.
    static constexpr float kRingRadius = 58.0f / kSize;

    static SpritePainter Paint(Common::BeadSymbol symbol);
    // The painting as a texture: white everywhere, the shape in the alpha, so edges never darken.
    static TexturePtr Texture(Common::BeadSymbol symbol);
    static std::shared_ptr<const BeadSymbolTextures> AllTextures();

private:
    static SpritePainter::Shape Shape(Common::BeadSymbol symbol);
};

}  // namespace Pegloom
