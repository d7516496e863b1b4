#pragma once
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/bitmap.h"

namespace Loom {

class Font;

// Antialiased 2D drawing on a bitmap in CPU memory, in pixels with the origin at the lower left and y up:
// plain rectangles, rounded squares with an optional round hole and a soft light, and one-line text.
// Everything is blended over what is there, so later shapes lie on top.
class BitmapPainter {
public:
    // A square with rounded corners around `centre`; a corner radius of `halfSize` makes it a disc.
    struct RoundedSquare {
        Vec2 centre;
        float halfSize = 0;
        float cornerRadius = 0;
        float holeRadius = 0;  // a round hole in the middle, 0 for none
    };
    struct Shading {
        Color color;
        float highlight = 0;           // 0-1: how far towards white the lit spot goes
        Vec2 lightFrom{-0.55f, 0.6f};  // where the spot sits, in half sizes from the centre
        float edgeShade = 0;           // 0-1: how much darker the shape gets towards its edges
        int steps = 0;                 // light and shade in this many flat bands; 0: smooth
    };

    explicit BitmapPainter(Bitmap& target) : _target(target) {}

    void Fill(Color color);
    void FillRect(float x0, float y0, float x1, float y1, Color color);
    void FillRoundedSquare(const RoundedSquare& shape, const Shading& shading);

    // The width `text` (UTF-8) takes at `pixelSize`.
    static float TextWidth(Font& font, std::string_view text, float pixelSize);
    // One line centred on `baselineCentre.x`, standing on the baseline at `baselineCentre.y`.
    void DrawTextCentred(Font& font, std::string_view text, float pixelSize, Vec2 baselineCentre,
                         Color color);

private:
    void Blend(int x, int y, Color color, float coverage);

    Bitmap& _target;
};

}  // namespace Loom
