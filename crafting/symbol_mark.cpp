/*
 * Draws a symbol's texture on the object's quad, tinted with whichever of two inks, dark or light,
 * contrasts more with the colour beneath. The choice compares contrast ratios of relative
 * luminance. Show needs a renderer and a texture for the symbol before it turns the object active.
 */
#include "crafting/symbol_mark.h"

#include <algorithm>
#include <cmath>

namespace Pegloom {

namespace {
const Color kDarkInk = Color::Hex(0x1f2033, 0.9f);
const Color kLightInk = Color(1, 1, 1, 0.95f);

float Linear(float channel) {
    // Undoes the sRGB encoding, because the luminance weights hold for linear light: a channel of
    // 0.5 becomes about 0.214.
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float Luminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

// How far apart two luminances read, 1 (the same) to 21 (black on white).
float ContrastRatio(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}
}  // namespace

Color SymbolMark::ContrastingWith(Color under) {
    // Alpha plays no part, so both inks are judged as if opaque; a tie goes to the light one.
    float l = Luminance(under);
    return ContrastRatio(l, Luminance(kDarkInk)) > ContrastRatio(l, Luminance(kLightInk)) ? kDarkInk
                                                                                          : kLightInk;
}

void SymbolMark::Show(Common::BeadSymbol symbol, Color under) {
    auto index = static_cast<std::size_t>(symbol);
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    // A symbol without a texture leaves the mark as it was, shown or hidden.
    if (!renderer || !_textures || index >= _textures->size()) return;
    MaterialPtr own = renderer->GetMaterial();
    own->SetTexture((*_textures)[index]);
    own->SetColor(ContrastingWith(under));
    gameObject().SetActive(true);
}

void SymbolMark::Hide() {
    gameObject().SetActive(false);
}

const Texture* SymbolMark::ShownTexture() const {
    if (!gameObject().ActiveInHierarchy()) return nullptr;
    const auto* renderer = gameObject().GetComponent<MeshRenderer>();
    MaterialPtr material = renderer ? renderer->SharedMaterial() : nullptr;
    return material ? material->GetTexture().get() : nullptr;
}

void SymbolMark::ResetFrom(const Component& original) {
    _textures = static_cast<const SymbolMark&>(original)._textures;
}

}  // namespace Pegloom
