#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Loom {

// RGBA8 pixels read back from the GPU (the UI's Image is a component, not this). Row 0 is the bottom
// row, as screen points count.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height)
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
    static bool LoadPng(const std::string& path, Bitmap& out, std::string* error = nullptr);

private:
    // A screenshot is written once and read back by tools: the fastest deflate level and one filter for
    // every row (the texel to the left) make a bigger file with the same pixels, in half the time.
    static constexpr int kPngCompressionLevel = 1;
    static constexpr int kPngRowFilter = 1;

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace Loom
