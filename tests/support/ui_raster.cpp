/*
 * Draws UI quads into a picture in memory on the CPU and saves it as PNG. For each covered pixel,
 * DrawQuad takes a colour from Sample, tints it, applies the quad's effect and blends it over what
 * is there, so the order of the quads decides what lies on top. Pixels are kept with straight
 * alpha; premultiplied colour is used only while filtering. Coordinates have y pointing up, while
 * rows are stored from the top.
 */
#include "support/ui_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Our own static copy of the writer, so nothing else linking the header can clash with it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

using Loom::Color;

namespace LoomTest {

namespace {
Color Premultiplied(Color c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}
Color Texel(const Loom::UiTexture& t, int x, int y) {
    return Premultiplied(t.PixelAt(x, y));
}
}  // namespace

UiRaster::UiRaster(int width, int height, Color background)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height, background) {}

void UiRaster::Draw(const Loom::UiDrawList& list) {
    for (const Loom::UiQuad& q : list.quads) DrawQuad(q);
}

// Points outside are clamped to the nearest edge pixel. The row is flipped for storage: at height
// 4, y = 0 reads row 3.
Color UiRaster::At(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<std::size_t>(_height - 1 - y) * _width + x];
}

Color UiRaster::Sample(const Loom::UiQuad& q, float u, float v) const {
    // A render texture's content is not read; the quad shows a checker of 8 by 8 cells over the uv
    // range 0 to 1.
    if (q.renderTexture) {
        bool odd = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2 != 0;
        return odd ? Color(0.55f, 0.55f, 0.6f) : Color(0.8f, 0.8f, 0.85f);
    }
    // White leaves the quad's own colour unchanged when the two are multiplied.
    if (!q.texture) return Color::White();
    const Loom::UiTexture& t = *q.texture;
    // Bilinear over premultiplied texels, so transparent neighbours never darken an edge.
    float fx = u * static_cast<float>(t.Width()) - 0.5f, fy = v * static_cast<float>(t.Height()) - 0.5f;
    // Texel centres lie at halves, hence the shift by 0.5: at width 4, u = 0.5 gives 1.5, an equal
    // mix of texels 1 and 2. A plain cast would turn -0.5 into 0, but floor gives -1, so PixelAt
    // is asked for texels just outside the edges.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
    Color top = Loom::Lerp(Texel(t, x0, y0), Texel(t, x0 + 1, y0), ax);
    Color bottom = Loom::Lerp(Texel(t, x0, y0 + 1), Texel(t, x0 + 1, y0 + 1), ax);
    Color c = Loom::Lerp(top, bottom, ay);
    // Going back to straight alpha divides by it, so fully transparent samples leave first.
    if (c.a <= 0) return Color::Clear();
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

void UiRaster::DrawQuad(const Loom::UiQuad& q) {
    // Pixels whose centres lie inside, as a GPU fills them: neighbouring quads (nine-slice cells, glyphs
    // next to each other) then meet without seams.
    int x0 = std::max(0, static_cast<int>(std::ceil(q.min.x - 0.5f)));
    // The end is exclusive. A quad from 1 to 3 fills pixels 1 and 2, and one starting at 3 begins
    // with pixel 3.
    int x1 = std::min(_width, static_cast<int>(std::ceil(q.max.x - 0.5f)));
    int y0 = std::max(0, static_cast<int>(std::ceil(q.min.y - 0.5f)));
    int y1 = std::min(_height, static_cast<int>(std::ceil(q.max.y - 0.5f)));
    // A quad of zero width or height covers no pixel, so the loops end before either value is
    // divided by.
    float w = q.max.x - q.min.x, h = q.max.y - q.min.y;
    for (int y = y0; y < y1; ++y) {
        // Texture v runs from the quad's top down.
        float v =
            Loom::Lerp(q.uvTopLeft.y, q.uvBottomRight.y, (q.max.y - (static_cast<float>(y) + 0.5f)) / h);
        for (int x = x0; x < x1; ++x) {
            float u =
                Loom::Lerp(q.uvTopLeft.x, q.uvBottomRight.x, (static_cast<float>(x) + 0.5f - q.min.x) / w);
            Color s = Sample(q, u, v);
            Color c{s.r * q.color.r, s.g * q.color.g, s.b * q.color.b, s.a * q.color.a};
            c = Loom::ApplyUiEffect(c, q.effect);
            float a = c.a;
            // Also keeps outA above zero for the division in `mix`.
            if (a <= 0) continue;
            Color& d = _pixels[static_cast<std::size_t>(_height - 1 - y) * _width + x];
            // Half-opaque red over half-opaque black gives an alpha of 0.5 + 0.5 * 0.5 = 0.75 and
            // a red of 0.5 / 0.75, about 0.67.
            float outA = a + d.a * (1 - a);
            auto mix = [&](float src, float dst) { return (src * a + dst * d.a * (1 - a)) / outA; };
            d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA};
        }
    }
}

bool UiRaster::WritePng(const std::string& path) const {
    std::vector<std::uint8_t> bytes(_pixels.size() * 4);
    // Clamped so the value fits a byte, then rounded by adding a half: 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(Loom::Clamp01(v) * 255.0f + 0.5f); };
    for (std::size_t i = 0; i < _pixels.size(); ++i) {
        bytes[i * 4 + 0] = byte(_pixels[i].r);
        bytes[i * 4 + 1] = byte(_pixels[i].g);
        bytes[i * 4 + 2] = byte(_pixels[i].b);
        bytes[i * 4 + 3] = byte(_pixels[i].a);
    }
    return stbi_write_png(path.c_str(), _width, _height, 4, bytes.data(), _width * 4) != 0;
}

}  // namespace LoomTest

namespace LoomTest {

// Fills the picture with a checker of 16-pixel squares, so that transparent parts of the texture
// show, then draws the texture over it at its own size.
bool UiRaster::WriteTexturePng(const Loom::UiTexture& texture, const std::string& path) {
    UiRaster r(texture.Width(), texture.Height(), Color::Black());
    for (int y = 0; y < r._height; ++y)
        for (int x = 0; x < r._width; ++x)
            r._pixels[static_cast<std::size_t>(y) * r._width + x] =
                ((x / 16 + y / 16) % 2) ? Color(0.25f, 0.25f, 0.3f) : Color(0.35f, 0.35f, 0.4f);
    Loom::UiDrawList list;
    Loom::UiQuad q;
    q.min = {0, 0};
    q.max = {static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    q.texture = &texture;
    list.quads.push_back(q);
    r.Draw(list);
    return r.WritePng(path);
}

}  // namespace LoomTest
