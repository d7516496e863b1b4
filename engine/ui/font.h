#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/shelf_packer.h"
#include "engine/ui/ui_texture.h"

namespace Loom {

// A TrueType font with its glyph atlas. Metrics are asked for at a size (the em, in canvas units);
// bitmaps are rasterised on demand at a whole pixel size into the atlas (white, coverage in alpha).
class Font {
public:
    // Null when the file cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    static std::shared_ptr<Font> FromBytes(std::vector<std::uint8_t> bytes);
    // The path of a shipped font file: in `folder` when given, else content/fonts/NAME next to the working
    // folder or above the executable, else the system's DejaVu folder; empty when none exists.
    static std::string Locate(const std::string& fileName, const std::string& folder = {});

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float Ascent(float size) const;
    float Descent(float size) const;  // below the baseline: negative
    float LineHeight(float size) const;
    float Advance(char32_t c, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;

    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // in the atlas
        int offsetX = 0, offsetY = 0;             // bitmap's top left from the pen, pixels, y down
    };
    // The pixel sizes glyphs are rasterised at lie in a range; others are clamped into it.
    static int ClampPixelSize(int pixelSize);
    // Rasterises the glyph at `pixelSize` if it is not in the atlas yet. Valid until the next call.
    const Glyph& GetGlyph(char32_t c, int pixelSize);
    const std::shared_ptr<UiTexture>& Atlas() const { return _atlas; }

private:
    struct Info;
    explicit Font(std::vector<std::uint8_t> bytes);
    bool Rasterise(char32_t c, int pixelSize, Glyph& out);
    void StartOver();

    std::vector<std::uint8_t> _bytes;
    std::unique_ptr<Info> _info;
    std::shared_ptr<UiTexture> _atlas;
    ShelfPacker _packer;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    std::vector<std::uint8_t> _scratch;
};

}  // namespace Loom
