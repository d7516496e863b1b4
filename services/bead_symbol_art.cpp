/*
 * Draws the bead symbols as signed-off shapes in a fixed square of painter coordinates and turns
 * them into textures. Shape picks the geometry, Paint lays it in white with the surrounding ring,
 * Texture keeps the painting's alpha, and AllTextures builds the list indexed by symbol.
 */
#include "services/bead_symbol_art.h"

#include <cmath>

namespace Pegloom {

namespace {
using P = SpritePainter;
using Common::BeadSymbol;
// Half of kSize. The shapes' coordinates are written for a side of 128, so a new kSize would
// resize the ring but not them.
constexpr Vec2 kCentre{64, 64};
constexpr float kPi = 3.14159265358979323846f;

// An inner radius above 0 doubles the corners and alternates the radii, making a star. For (5, 48,
// 20, -90) there are ten corners 36 degrees apart: the first at -90 degrees and radius 48, which
// is (64, 16), the next at -54 and radius 20.
std::vector<Vec2> RegularPoints(int count, float radius, float innerRadius, float startDeg) {
    std::vector<Vec2> points;
    int corners = innerRadius > 0 ? count * 2 : count;
    for (int i = 0; i < corners; ++i) {
        float a = (startDeg + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * kPi / 180.0f;
        float r = innerRadius > 0 && i % 2 == 1 ? innerRadius : radius;
        points.push_back(kCentre + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return points;
}
}  // namespace

// Painter coordinates: y grows downwards, so -90 degrees points up.
SpritePainter::Shape BeadSymbolArt::Shape(BeadSymbol symbol) {
    switch (symbol) {
        case BeadSymbol::Dot:
            return P::Circle(kCentre, 24);
        case BeadSymbol::Ring:
            return P::Ring(kCentre, 30, 11);
        case BeadSymbol::Triangle:
            return P::Polygon({{64, 18}, {108, 96}, {20, 96}});
        case BeadSymbol::Square:
            return P::RoundedRect({30, 30}, {98, 98}, 5);
        case BeadSymbol::Diamond:
            return P::Polygon({{64, 14}, {104, 64}, {64, 114}, {24, 64}});
        case BeadSymbol::Star:
            return P::Polygon(RegularPoints(5, 48, 20, -90));
        case BeadSymbol::Heart:
            // At y = 58 the circles reach out to about x = 28.7 and 99.3, so the polygon's top
            // corners meet their edges and the outline has no step.
            return P::Union(P::Union(P::Circle({47, 50}, 20), P::Circle({81, 50}, 20)),
                            P::Polygon({{28.5f, 58}, {99.5f, 58}, {64, 106}}));
        case BeadSymbol::Cross:
            return P::Union(P::Line({36, 36}, {92, 92}, 17), P::Line({92, 36}, {36, 92}, 17));
        case BeadSymbol::Plus:
            return P::Union(P::Line({64, 22}, {64, 106}, 19), P::Line({22, 64}, {106, 64}, 19));
        case BeadSymbol::Moon:
            // The cut lies up and to the right, leaving the crescent at the lower left.
            return P::Subtract(P::Circle(kCentre, 40), P::Circle({84, 50}, 32));
        case BeadSymbol::Drop:
            return P::Union(P::Circle({64, 80}, 28),
                            P::Polygon({{64, 16}, {88.9f, 67}, {64, 80}, {39.1f, 67}}));
        case BeadSymbol::Bolt:
            return P::Polygon({{72, 12}, {34, 72}, {60, 72}, {50, 116}, {94, 52}, {68, 52}, {82, 12}});
    }
    // Reached only by a value outside the cases above.
    return P::Circle(kCentre, 0);
}

SpritePainter BeadSymbolArt::Paint(BeadSymbol symbol) {
    P p(kSize, kSize);
    // The radius comes to 58; the shapes' farthest corner, the Bolt's (82, 12), is about 55 from
    // the centre.
    p.Fill(P::Ring(kCentre, kRingRadius * kSize, 6), Color::White());
    p.Fill(Shape(symbol), Color::White());
    return p;
}

TexturePtr BeadSymbolArt::Texture(BeadSymbol symbol) {
    const SpritePainter painting = Paint(symbol);
    auto texture = std::make_shared<Loom::Texture>(kSize, kSize);
    // The painter's rows run top down; a texture's row 0 is the bottom one.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            texture->SetPixel(x, kSize - 1 - y, Color(1, 1, 1, painting.PixelAt(x, y).a));
    return texture;
}

std::shared_ptr<const BeadSymbolTextures> BeadSymbolArt::AllTextures() {
    auto all = std::make_shared<BeadSymbolTextures>();
    // The cast needs symbols numbered from 0 without gaps. Each call paints a new set, so share
    // the result.
    for (int i = 0; i < Common::kBeadSymbolCount; ++i) all->push_back(Texture(static_cast<BeadSymbol>(i)));
    return all;
}

}  // namespace Pegloom
