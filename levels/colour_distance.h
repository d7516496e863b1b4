#pragma once
#include "platform/scene.h"

namespace Pegloom::Levels {

// A colour in CIELAB under the D65 white: L from 0 (black) to 100 (white), a green to red, b blue to
// yellow.
struct CieLab {
    double l = 0, a = 0, b = 0;
};

// How different two colours look, as CIEDE2000 (ΔE00) measures it: about 1 is the smallest difference a
// trained eye sees side by side; the playability checks ask far more of colour boxes seen at a glance.
class ColourDistance {
public:
    // An sRGB colour (alpha ignored) in CIELAB.
    static CieLab ToLab(Color srgb);
    static double Ciede2000(const CieLab& first, const CieLab& second);
    static double Between(Color first, Color second) { return Ciede2000(ToLab(first), ToLab(second)); }
};

}  // namespace Pegloom::Levels
