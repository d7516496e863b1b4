#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace Loom {

// An RGBA8 image in CPU memory (straight alpha, rows from the top) that UI quads sample. The renderer
// uploads it by Id() and uploads again whenever Version() has moved on.
class UiTexture {
public:
    UiTexture(int width, int height);
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    // Unique for the life of the process, so a renderer's cache never mistakes a new texture for an old one.
    std::uint64_t Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    std::uint32_t Version() const { return _version; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

    // Writable pixels; call Touch() after changing them.
    std::uint8_t* Data() { return _pixels.data(); }
    void Touch() { ++_version; }
    // Grows downwards, keeping the rows already there (atlases add shelves at the bottom).
    void GrowHeight(int height);
    void Clear();

    Color PixelAt(int x, int y) const;
    void SetPixel(int x, int y, Color c);

private:
    std::uint64_t _id;
    int _width;
    int _height;
    std::uint32_t _version = 1;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace Loom
