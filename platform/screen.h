#pragma once
// Screen size, orientation, safe area and application facts.
#include "engine/screen/data_folder.h"
#include "engine/screen/safe_area_insets.h"
#include "engine/screen/screen.h"

namespace Pegloom {
using Loom::Orientation;
using Loom::Rect;
using Loom::SafeAreaInsets;
using Loom::Screen;
}  // namespace Pegloom
