#pragma once
// Pictures in CPU memory: bitmaps, 2D drawing on them, PNG files and animated images built frame by frame.
#include "engine/image/animated_image_encoder.h"
#include "engine/image/bitmap_painter.h"
#include "engine/render/bitmap.h"

namespace Pegloom {
using Loom::AnimatedImageEncoder;
using Loom::AnimationSettings;
using Loom::Bitmap;
using Loom::BitmapPainter;
}  // namespace Pegloom
