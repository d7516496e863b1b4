#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace Loom {

// A small CPU canvas for drawing anti-aliased icons at start-up. Coordinates are pixels from the top left,
// y down, as the picture is stored. Shapes are signed distance functions (negative inside), so edges get
// exact one-pixel anti-aliasing and shapes can be grown (outlines) or cut out (holes).
class SpritePainter {
public:
    using Shape = std::function<float(Vec2)>;

    // A colour, or a vertical gradient from `top` at y0 to `bottom` at y1.
    struct Paint {
        Color top, bottom;
        float y0 = 0, y1 = 1;
        Paint(Color c) : top(c), bottom(c) {}  // NOLINT: a plain colour is a paint
        Paint(Color t, Color b, float from, float to) : top(t), bottom(b), y0(from), y1(to) {}
        Color At(float y) const;
    };

    SpritePainter(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    Color PixelAt(int x, int y) const;

    // Paints the inside of the shape over what is there; `grow` pixels widen it (for outlines).
    void Fill(const Shape& shape, const Paint& paint, float grow = 0);

    static Shape Circle(Vec2 centre, float radius);
    static Shape Ring(Vec2 centre, float radius, float thickness);
    static Shape RoundedRect(Vec2 min, Vec2 max, float radius);
    // A thick segment with round ends.
    static Shape Line(Vec2 a, Vec2 b, float thickness);
    // A closed polygon, either winding.
    static Shape Polygon(std::vector<Vec2> points);
    // Part of a circle's outline with round ends; angles in degrees, 0 to the right, counter-clockwise
    // as seen (y down is turned to y up for the angles).
    static Shape Arc(Vec2 centre, float radius, float thickness, float fromDeg, float toDeg);
    static Shape Union(Shape a, Shape b);
    static Shape Subtract(Shape a, Shape cut);

private:
    void Blend(int x, int y, Color c, float coverage);

    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace Loom
