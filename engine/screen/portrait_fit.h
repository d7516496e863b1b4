#pragma once
#include "engine/screen/screen.h"

namespace Loom {

// The game is laid out for a phone held upright. A window wider than a phone's shape shows the game in
// the tallest centred column of that shape; a narrower one (a tall phone) is used whole.
constexpr float kWidestPortraitAspect = 9.0f / 16.0f;

// In pixels of the drawable, origin at the lower left; whole pixels so the picture is copied 1:1.
Rect FitPortrait(int width, int height);

}  // namespace Loom
