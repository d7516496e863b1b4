/*
 * Rasterises shapes and text into a bitmap's RGBA bytes on the CPU. Rectangles, rounded squares
 * and glyphs each work out a coverage from 0 to 1 per pixel and hand it to Blend, which clips to
 * the bitmap and composites the colour. Fill alone writes its bytes directly. Text is measured and
 * drawn from the same parsed characters, so that centring agrees with what is drawn.
 */
#include "engine/image/bitmap_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"

namespace Loom {

namespace {

std::uint8_t ToByte(float v) {
    // Rounds to the nearest byte, so 0.5 becomes 128 where truncation would give 127.
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

// Signed distance from p (relative to the centre) to the rounded square's outline: negative inside.
float DistanceTo(const BitmapPainter::RoundedSquare& s, Vec2 p) {
    // A radius larger than the half size would turn the inner square inside out, so it is capped,
    // which gives a disc.
    float r = std::min(s.cornerRadius, s.halfSize);
    // Folds the four quadrants into one and measures from the inner square whose corners are the
    // arcs' centres. With halfSize 10, cornerRadius 4 and p = (12, 0), q is (6, -6), outside is 6
    // and d is 6 - 4 = 2.
    float qx = std::fabs(p.x) - (s.halfSize - r), qy = std::fabs(p.y) - (s.halfSize - r);
    float outside = Vec2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Length();
    float d = outside + std::min(std::max(qx, qy), 0.0f) - r;
    // Taking the larger distance cuts the hole out: at the centre of that square a hole of radius
    // 3 turns -10 into 3, which is outside.
    if (s.holeRadius > 0) d = std::max(d, s.holeRadius - p.Length());
    return d;
}

// Keeps only the character items of the parsed rich text, so other items neither add width nor get
// drawn.
void Chars(std::string_view text, std::vector<char32_t>& out) {
    std::vector<RichItem> items;
    RichText::Parse(text, items);
    for (const RichItem& item : items)
        if (item.kind == RichItem::Kind::Char) out.push_back(item.c);
}

}  // namespace

void BitmapPainter::Fill(Color color) {
    // The old pixels are replaced, alpha included, so a transparent colour clears the bitmap.
    std::uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    std::vector<std::uint8_t>& pixels = _target.Pixels();
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) std::copy(px, px + 4, pixels.begin() + i);
}

void BitmapPainter::FillRect(float x0, float y0, float x1, float y1, Color color) {
    // Bounds round outwards to take in partly covered pixels, then clip to the bitmap.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0))),
        iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    int ix1 = std::min(_target.Width(), static_cast<int>(std::ceil(x1)));
    int iy1 = std::min(_target.Height(), static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
        // The share of this row inside the rectangle: with y0 = 1.25 and y1 = 3, row 1 gets 2 -
        // 1.25 = 0.75. Reversed edges give a negative overlap, which clamps to nothing.
        float cy = Clamp01(std::min(y + 1.0f, y1) - std::max(static_cast<float>(y), y0));
        for (int x = ix0; x < ix1; ++x) {
            float cx = Clamp01(std::min(x + 1.0f, x1) - std::max(static_cast<float>(x), x0));
            Blend(x, y, color, cx * cy);
        }
    }
}

void BitmapPainter::FillRoundedSquare(const RoundedSquare& shape, const Shading& shading) {
    if (shape.halfSize <= 0) return;
    // The extra pixel leaves room for the antialiased rim, which extends half a pixel past the
    // outline.
    float reach = shape.halfSize + 1;
    int x0 = std::max(0, static_cast<int>(std::floor(shape.centre.x - reach)));
    int y0 = std::max(0, static_cast<int>(std::floor(shape.centre.y - reach)));
    int x1 = std::min(_target.Width(), static_cast<int>(std::ceil(shape.centre.x + reach)));
    int y1 = std::min(_target.Height(), static_cast<int>(std::ceil(shape.centre.y + reach)));
    const float inv = 1.0f / shape.halfSize;
    // At least one pixel, so that the division by it below stays tame for tiny shapes.
    const float shadeDepth = std::max(1.0f, shape.halfSize * 0.35f);
    // Flat bands keep the count of colours low, which lossless compression of the picture thanks.
    auto band = [steps = shading.steps](float v) {
        // With 4 steps, 0.6 becomes round(2.4) / 4 = 0.5.
        return steps > 0 ? std::round(v * static_cast<float>(steps)) / static_cast<float>(steps) : v;
    };
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 p{x + 0.5f - shape.centre.x, y + 0.5f - shape.centre.y};
            float d = DistanceTo(shape, p);
            // Measured at the pixel's centre: full coverage from half a pixel inside, 0.5 on the
            // outline, none from half a pixel outside.
            float coverage = Clamp01(0.5f - d);
            if (coverage <= 0) continue;
            Color c = shading.color;
            if (shading.highlight > 0) {
                // Working in half sizes makes the spot scale with the shape. It fades to nothing
                // 1.1 half sizes from its centre, and squaring softens the fall: halfway out, 0.5
                // becomes 0.25.
                Vec2 q = p * inv - shading.lightFrom;
                float spot = Clamp01(1.0f - q.Length() / 1.1f);
                c = Lerp(c, Color(1, 1, 1, c.a), shading.highlight * band(spot * spot));
            }
            if (shading.edgeShade > 0) {
                // Darkest at the outline and gone at shadeDepth inside it. The distance includes
                // the hole, so its rim is shaded too.
                float shade = shading.edgeShade * band(1.0f - Clamp01(-d / shadeDepth));
                c = {c.r * (1 - shade), c.g * (1 - shade), c.b * (1 - shade), c.a};
            }
            Blend(x, y, c, coverage);
        }
    }
}

float BitmapPainter::TextWidth(Font& font, std::string_view text, float pixelSize) {
    std::vector<char32_t> chars;
    Chars(text, chars);
    float width = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        width += font.Advance(chars[i], pixelSize);
        if (i > 0) width += font.Kerning(chars[i - 1], chars[i], pixelSize);
    }
    return width;
}

void BitmapPainter::DrawTextCentred(Font& font, std::string_view text, float pixelSize, Vec2 baselineCentre,
                                    Color color) {
    std::vector<char32_t> chars;
    Chars(text, chars);
    // Glyphs come in whole pixel sizes, so the width is measured at this rounded, clamped size
    // too; using the requested size could put the line off centre.
    int size = Font::ClampPixelSize(static_cast<int>(std::lround(pixelSize)));
    float pen = std::round(baselineCentre.x - TextWidth(font, text, static_cast<float>(size)) * 0.5f);
    int baseline = static_cast<int>(std::lround(baselineCentre.y));
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (i > 0) pen += font.Kerning(chars[i - 1], chars[i], static_cast<float>(size));
        Font::Glyph g = font.GetGlyph(chars[i], size);
        const UiTexture& atlas = *font.Atlas();
        int left = static_cast<int>(std::lround(pen)) + g.offsetX;
        for (int gy = 0; gy < g.height; ++gy) {
            // Glyph rows run downwards from the top; the bitmap's run upwards.
            int y = baseline - (g.offsetY + gy) - 1;
            for (int gx = 0; gx < g.width; ++gx) {
                // The fourth byte of the atlas pixel, its alpha, serves as the glyph's coverage.
                std::size_t at =
                    (static_cast<std::size_t>(g.y + gy) * static_cast<std::size_t>(atlas.Width()) +
                     static_cast<std::size_t>(g.x + gx)) *
                        4 +
                    3;
                Blend(left + gx, y, color, atlas.Pixels()[at] / 255.0f);
            }
        }
        pen += font.Advance(chars[i], static_cast<float>(size));
    }
}

void BitmapPainter::Blend(int x, int y, Color color, float coverage) {
    // Glyph pixels are not clipped by the caller, so this check lets text run off the edges.
    if (x < 0 || y < 0 || x >= _target.Width() || y >= _target.Height()) return;
    float a = color.a * coverage;
    if (a <= 0) return;
    std::uint8_t* p = _target.Pixels().data() + (static_cast<std::size_t>(y) * _target.Width() + x) * 4;
    float da = p[3] / 255.0f;
    // Source-over compositing with straight alpha: colours are weighted by alpha and divided by
    // the result's alpha. White at a = 0.5 over opaque black gives outA = 1 and a channel of 0.5,
    // stored as 128.
    float outA = a + da * (1 - a);
    auto mix = [&](float src, std::uint8_t dst) {
        return outA > 0 ? (src * a + dst / 255.0f * da * (1 - a)) / outA : 0.0f;
    };
    p[0] = ToByte(mix(color.r, p[0]));
    p[1] = ToByte(mix(color.g, p[1]));
    p[2] = ToByte(mix(color.b, p[2]));
    p[3] = ToByte(outA);
}

}  // namespace Loom
