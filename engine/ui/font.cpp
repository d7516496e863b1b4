/*
 * Reads a TrueType font through stb_truetype and serves its metrics and glyph bitmaps. Metrics
 * convert font units at the requested em size, while GetGlyph looks in a cache and calls Rasterise
 * on a miss. Rasterise asks the packer for a spot, grows the atlas when there is none, and copies
 * the bitmap in. Cached glyphs hold atlas positions, so cache, packer and atlas must change
 * together.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

// Our own copy of the implementation, kept static so no other user of the header can clash with it.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace Loom {

namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 512;
constexpr int kAtlasMaxHeight = 4096;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;
}  // namespace

// The vertical metrics are in the file's own font units; Scale gives the factor that makes one em
// measure `size`.
struct Font::Info {
    stbtt_fontinfo font{};
    int ascent = 0, descent = 0, lineGap = 0;
    float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&font, size); }
};

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes));
}

std::shared_ptr<Font> Font::FromBytes(std::vector<std::uint8_t> bytes) {
    // The header must at least hold the table directory before stb may look at it.
    if (bytes.size() < 12) return nullptr;
    // The bytes move into the object before parsing, because stb_truetype keeps a pointer to the
    // data rather than a copy. They must stay unchanged while the font lives.
    std::shared_ptr<Font> f(new Font(std::move(bytes)));
    // Index 0 picks the first font of a collection; data that is no font gives a negative offset.
    int offset = stbtt_GetFontOffsetForIndex(f->_bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->_info->font, f->_bytes.data(), offset)) return nullptr;
    stbtt_GetFontVMetrics(&f->_info->font, &f->_info->ascent, &f->_info->descent, &f->_info->lineGap);
    return f;
}

std::string Font::Locate(const std::string& fileName, const std::string& folder) {
    namespace fs = std::filesystem;
    // With an error code the file system calls report failure instead of throwing; a failed
    // executable lookup just leaves those candidates out.
    std::error_code ec;
    std::vector<fs::path> candidates;
    if (!folder.empty()) candidates.push_back(fs::path(folder) / fileName);
    candidates.push_back(fs::path("content") / "fonts" / fileName);
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the executable's folder and stops before the root: /a/b/app tries /a/b, then
        // /a.
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path())
            candidates.push_back(dir / "content" / "fonts" / fileName);
    }
    candidates.push_back(fs::path("/usr/share/fonts/truetype/dejavu") / fileName);
    for (const auto& p : candidates)
        if (fs::is_regular_file(p, ec)) return p.string();
    return {};
}

Font::Font(std::vector<std::uint8_t> bytes)
    : _bytes(std::move(bytes)),
      _info(std::make_unique<Info>()),
      _atlas(std::make_shared<UiTexture>(kAtlasWidth, kAtlasStartHeight)),
      _packer(kAtlasWidth, kAtlasStartHeight) {}

// Defined here because deleting the unique_ptr needs the complete Info.
Font::~Font() = default;

float Font::Ascent(float size) const {
    return static_cast<float>(_info->ascent) * _info->Scale(size);
}

float Font::Descent(float size) const {
    return static_cast<float>(_info->descent) * _info->Scale(size);
}

float Font::LineHeight(float size) const {
    // Descent is negative, so subtracting it adds: ascent 800, descent -200 and gap 100 make 1100
    // font units.
    return static_cast<float>(_info->ascent - _info->descent + _info->lineGap) * _info->Scale(size);
}

float Font::Advance(char32_t c, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&_info->font, static_cast<int>(c), &advance, &bearing);
    return static_cast<float>(advance) * _info->Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    int k = stbtt_GetCodepointKernAdvance(&_info->font, static_cast<int>(left), static_cast<int>(right));
    return static_cast<float>(k) * _info->Scale(size);
}

// Label also calls this before working out its ratio of raster pixels to canvas units, so that
// both sides use the same size.
int Font::ClampPixelSize(int pixelSize) {
    return std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
}

const Font::Glyph& Font::GetGlyph(char32_t c, int pixelSize) {
    pixelSize = ClampPixelSize(pixelSize);
    // A clamped size is at most 256 and fits the low 16 bits, with the code point above it: 'A'
    // (65) at 32 pixels gives 65 * 65536 + 32 = 4259872.
    std::uint64_t key = (static_cast<std::uint64_t>(c) << 16) | static_cast<std::uint64_t>(pixelSize);
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second;
    Glyph g;
    if (!Rasterise(c, pixelSize, g)) {
        // Full even at its largest: drop every glyph and start over; labels ask again as they draw.
        StartOver();
        Rasterise(c, pixelSize, g);
    }
    return _glyphs.emplace(key, g).first->second;
}

bool Font::Rasterise(char32_t c, int pixelSize, Glyph& out) {
    float scale = _info->Scale(static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&_info->font, static_cast<int>(c), scale, scale, &x0, &y0, &x1, &y1);
    out = Glyph{0, 0, x1 - x0, y1 - y0, x0, y0};
    if (out.width <= 0 || out.height <= 0) {
        out.width = out.height = 0;  // blank, like a space
        // Counts as success, so GetGlyph caches the empty glyph and a space never takes atlas room
        // or triggers a restart.
        return true;
    }
    ShelfPacker::Spot spot = _packer.Place(out.width, out.height);
    // The height doubles from 512 up to 4096, and the packer is told each new height before it
    // tries again.
    while (!spot.ok && _atlas->Height() < kAtlasMaxHeight) {
        _atlas->GrowHeight(_atlas->Height() * 2);
        _packer.SetHeight(_atlas->Height());
        spot = _packer.Place(out.width, out.height);
    }
    if (!spot.ok) return false;
    _scratch.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    stbtt_MakeCodepointBitmap(&_info->font, _scratch.data(), out.width, out.height, out.width, scale, scale,
                              static_cast<int>(c));
    std::uint8_t* dst = _atlas->Data();
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Four bytes a pixel: spot (10, 2) in an atlas 1024 wide starts at byte (2 * 1024 +
            // 10) * 4 = 8232.
            std::uint8_t* p = dst + (static_cast<std::size_t>(spot.y + y) * _atlas->Width() + spot.x + x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = _scratch[static_cast<std::size_t>(y) * out.width + x];
        }
    }
    _atlas->Touch();
    out.x = spot.x;
    out.y = spot.y;
    return true;
}

// A glyph left in the cache would point at an area the reset packer can hand to another one.
void Font::StartOver() {
    LogLine("font atlas full: starting over");
    _glyphs.clear();
    _atlas->Clear();
    _packer.Reset();
}

}  // namespace Loom
