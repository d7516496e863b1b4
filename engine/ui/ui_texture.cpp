/*
 * Holds four bytes per pixel in row order, with sizes of at least 1 x 1 so that PixelAt has a
 * pixel to clamp to; GrowHeight and Clear bump the version themselves, while SetPixel leaves Touch
 * to the caller.
 */
#include "engine/ui/ui_texture.h"

#include <algorithm>
#include <atomic>

namespace Loom {

namespace {
// Atomic, so textures made on different threads still get different ids.
std::atomic<std::uint64_t> g_nextTextureId{1};

// Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5, so 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

UiTexture::UiTexture(int width, int height)
    : _id(g_nextTextureId++),
      _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0) {}

// The width stays fixed, so existing pixels keep their offsets; added rows are zero, and a smaller
// height is ignored.
void UiTexture::GrowHeight(int height) {
    if (height <= _height) return;
    _height = height;
    _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0);
    Touch();
}

void UiTexture::Clear() {
    std::fill(_pixels.begin(), _pixels.end(), std::uint8_t{0});
    Touch();
}

// Coordinates outside read the nearest edge pixel, whereas SetPixel drops them.
Color UiTexture::PixelAt(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void UiTexture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

}  // namespace Loom
