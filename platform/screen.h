#pragma once
// Screen size, orientation, safe area and application facts.
#include "engine/screen/screen.h"

namespace Pegloom {
using Loom::Orientation;
using Loom::Rect;
using Loom::Screen;
}  // namespace Pegloom
