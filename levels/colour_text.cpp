/*
 * Formats colours as text, with float channels first packed into one integer, red in the highest
 * byte.
 */
#include "levels/colour_text.h"

#include <cmath>
#include <cstdio>

namespace Pegloom::Levels {

// The buffer holds exactly '#', six digits and the terminator; the mask keeps higher bits from
// adding digits.
std::string ColourText::Hex(unsigned rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xffffffu);
    return text;
}

std::string ColourText::Hex(Color colour) {
    auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255));
    };
    return Hex(byte(colour.r) << 16 | byte(colour.g) << 8 | byte(colour.b));
}

}  // namespace Pegloom::Levels
