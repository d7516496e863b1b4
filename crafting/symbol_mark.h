#pragma once
#include <memory>
#include <optional>

#include "levels/bead_symbol.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "services/bead_symbol_art.h"

namespace Pegloom {

// A colour's symbol drawn on a flat quad (the mesh renderer of its object), in a colour that stands out
// from what it lies on. Hidden until shown.
class SymbolMark : public ComponentOf<SymbolMark> {
public:
    SymbolMark() = default;
    explicit SymbolMark(std::shared_ptr<const BeadSymbolTextures> textures)
        : _textures(std::move(textures)) {}
    SymbolMark(const SymbolMark& o) : ComponentOf(o), _textures(o._textures) {}

    // Dark on a light colour, light on a dark one.
    static Color ContrastingWith(Color under);

    void Show(Common::BeadSymbol symbol, Color under);
    void Hide();
    // The texture the quad draws while it is shown, else null: what a player looking at it sees.
    const Texture* ShownTexture() const;

    void ResetFrom(const Component& original) override;

private:
    std::shared_ptr<const BeadSymbolTextures> _textures;
};

}  // namespace Pegloom
