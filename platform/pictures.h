#pragma once
// Pictures as pixels in memory, read from and written to PNG files.
#include "engine/render/bitmap.h"

namespace Pegloom {
using Loom::Bitmap;
}  // namespace Pegloom
