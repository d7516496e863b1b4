/*
 * Caps the width at nine sixteenths of the height and centres it: a 1920x1080 window gives widest
 * 608 (607.5 rounded) and x 656.
 */
#include "engine/screen/portrait_fit.h"

#include <cmath>

namespace Loom {

Rect FitPortrait(int width, int height) {
    if (width <= 0 || height <= 0) return {0, 0, float(std::max(width, 0)), float(std::max(height, 0))};
    int widest = static_cast<int>(std::lround(height * kWidestPortraitAspect));
    if (width <= widest) return {0, 0, float(width), float(height)};
    int x = (width - widest) / 2;
    return {float(x), 0, float(widest), float(height)};
}

}  // namespace Loom
