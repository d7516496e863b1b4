#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Loom {

// RGBA8 pixels read back from the GPU. Row 0 is the bottom row, as screen points count.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height)
        : _width(width), _height(height), _pixels(std::size_t(width) * height * 4) {}

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _pixels.empty(); }
    std::vector<std::uint8_t>& Pixels() { return _pixels; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

    // Pixel at (x, y), origin lower left; outside reads as transparent black.
    Color At(int x, int y) const;

    // PNG files are written and read top row first.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;
    static bool LoadPng(const std::string& path, PixelImage& out, std::string* error = nullptr);

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace Loom
