/*
 * Reads single pixels as float colors and moves bitmaps to and from PNG files through stb. Pixels
 * are four bytes each, in rows stored bottom first, so both directions ask stb to flip. Failures
 * return false and fill the error text if the caller passed a string for it.
 */
#include "engine/render/bitmap.h"

// The one place the stb implementations are compiled: the web build cannot link Debian's libstb.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>

namespace Loom {

Color Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    // Widened before multiplying so that large images do not overflow int. With a width of 4,
    // pixel (1, 2) starts at byte 36.
    std::size_t i = (static_cast<std::size_t>(y) * _width + x) * 4;
    return {_pixels[i] / 255.0f, _pixels[i + 1] / 255.0f, _pixels[i + 2] / 255.0f, _pixels[i + 3] / 255.0f};
}

bool Bitmap::SavePng(const std::string& path, std::string* error) const {
    if (Empty()) {
        if (error) *error = "no pixels to write";
        return false;
    }
    // Rows are bottom first in memory, PNG wants the top first. Only this file uses stb.
    stbi_flip_vertically_on_write(1);
    // These are stb globals, set before each write so that the output does not depend on earlier
    // values.
    stbi_write_png_compression_level = kPngCompressionLevel;
    stbi_write_force_png_filter = kPngRowFilter;
    if (!stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool Bitmap::LoadPng(const std::string& path, Bitmap& out, std::string* error) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);
    // The final 4 makes stb expand any file to four channels; `channels` receives the file's own
    // count and is not used.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = "cannot read " + path + ": " + stbi_failure_reason();
        return false;
    }
    // Assigned only after decoding succeeded, so a failed load leaves `out` as it was.
    out = Bitmap(w, h);
    std::copy(data, data + out._pixels.size(), out._pixels.begin());
    stbi_image_free(data);
    return true;
}

}  // namespace Loom
