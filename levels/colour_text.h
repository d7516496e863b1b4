#pragma once
#include <string>

#include "platform/scene.h"

namespace Pegloom::Levels {

// Colours as level files and the tools' messages spell them: "#rrggbb".
class ColourText {
public:
    static std::string Hex(unsigned rgb);
    // Channels clamped to 0..1 and rounded to the nearest step; alpha left out.
    static std::string Hex(Color colour);
};

}  // namespace Pegloom::Levels
