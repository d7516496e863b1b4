#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Loom {

namespace {
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Texture::Texture(int width, int height)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _pixels(static_cast<std::size_t>(_width) * _height * 4, 255) {
    static std::atomic<std::uint64_t> next{0};
    _id = ++next;
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::size_t i = (static_cast<std::size_t>(y) * _width + x) * 4;
    _pixels[i] = ToByte(c.r);
    _pixels[i + 1] = ToByte(c.g);
    _pixels[i + 2] = ToByte(c.b);
    _pixels[i + 3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    std::size_t i = (static_cast<std::size_t>(y) * _width + x) * 4;
    return {_pixels[i] / 255.0f, _pixels[i + 1] / 255.0f, _pixels[i + 2] / 255.0f, _pixels[i + 3] / 255.0f};
}

std::shared_ptr<Texture> Texture::Generate(int width, int height,
                                           const std::function<Color(float, float)>& f) {
    auto t = std::make_shared<Texture>(width, height);
    for (int y = 0; y < t->_height; ++y)
        for (int x = 0; x < t->_width; ++x)
            t->SetPixel(x, y, f((x + 0.5f) / t->_width, (y + 0.5f) / t->_height));
    return t;
}

std::shared_ptr<Texture> Texture::SoftCircle(int size, float hardness) {
    hardness = std::clamp(hardness, 0.0f, 0.99f);
    return Generate(size, size, [hardness](float u, float v) {
        float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2;
        float t = std::clamp((1 - d) / (1 - hardness), 0.0f, 1.0f);
        return Color{1, 1, 1, t * t * (3 - 2 * t)};
    });
}

}  // namespace Loom
