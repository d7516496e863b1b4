/*
 * Draws the UI sprites in code and registers each one in a sprite atlas under its name. AddTo is
 * the way in: it calls one drawing function per sprite, each of which builds a SpritePainter,
 * fills shapes on it from back to front and returns it. Icons use a 128-pixel canvas, button
 * backgrounds and the panel a 96-pixel one that goes in with a nine-slice border. Coordinates are
 * canvas pixels with y growing downwards, so an angle of -90 degrees points up. The helpers ahead
 * of the class only compute outlines for P::Polygon.
 */
#include "services/ui_icons.h"

#include <cmath>
#include <vector>

namespace Pegloom {

namespace {
using P = SpritePainter;
constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;
constexpr int kIcon = 128;
constexpr Vec2 kCentre{64, 64};
constexpr int kBackground = 96;
// Each border must reach past the rounded corners that ButtonBackground draws, or stretching would
// distort them. At the top, left and right a corner ends 2 + 30 = 32 pixels in, within the
// smallest border of 36.
constexpr SpriteBorder kButtonBorder{36, 40, 36, 36};

Color Rgb(unsigned hex, float a = 1) {
    return Color::Hex(hex, a);
}

// A rectangle from radius r0 to r1 along a direction at `deg`, `half` wide each side.
std::vector<Vec2> Spoke(float deg, float r0, float r1, float half) {
    float a = deg * kDeg2Rad;
    Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
    // The corners go round the outline in order, out along one side and back along the other, so
    // the polygon does not cross itself.
    return {kCentre + d * r0 + n * half, kCentre + d * r1 + n * half, kCentre + d * r1 - n * half,
            kCentre + d * r0 - n * half};
}

// A pointed leaf from `base` to `tip`, `width` across at its widest.
std::vector<Vec2> Leaf(Vec2 base, Vec2 tip, float width) {
    // The side vector is scaled to half the width: from {64, 86} to {64, 6} with width 30, d is
    // {0, -80} and n is {15, 0}. Base and tip must differ, or this divides by zero.
    Vec2 d = tip - base, n = Vec2{-d.y, d.x} * (0.5f * width / std::sqrt(d.x * d.x + d.y * d.y));
    std::vector<Vec2> pts;
    constexpr int kSteps = 12;
    // One edge from base to tip, both included: 13 points. The sine is 0 at the ends and 1
    // halfway, which makes the points sharp and the middle widest.
    for (int i = 0; i <= kSteps; ++i) {
        float t = static_cast<float>(i) / kSteps;
        pts.push_back(base + d * t + n * std::sin(t * 3.14159265f));
    }
    // Back along the other edge, leaving out base and tip because the first loop added them: 11
    // more points, 24 in all.
    for (int i = kSteps - 1; i > 0; --i) {
        float t = static_cast<float>(i) / kSteps;
        pts.push_back(base + d * t - n * std::sin(t * 3.14159265f));
    }
    return pts;
}

std::vector<Vec2> Star(Vec2 c, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternating between the outer and inner radius. Starting
        // at -90 puts the first outer point straight up.
        float a = (-90.0f + 36.0f * static_cast<float>(i)) * kDeg2Rad;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return pts;
}
}  // namespace

void UiIcons::AddTo(SpriteAtlas& atlas) {
    // The coin stands for the whole set, so its name must be among those added here. An atlas that
    // already has a coin gets none of the other sprites.
    if (atlas.FrameCount(kCoin) > 0) return;
    atlas.Add(kCoin, Coin());
    atlas.Add(kSettings, Gear());
    atlas.Add(kSound, Speaker());
    atlas.Add(kVibration, Phone());
    atlas.Add(kPrivacy, Shield());
    atlas.Add(kUndo, UndoArrow());
    atlas.Add(kArrowLeft, Chevron(true));
    atlas.Add(kArrowRight, Chevron(false));
    atlas.Add(kVideo, VideoMark());
    atlas.Add(kDecor, PottedPlant());
    atlas.Add(kHand, PointingHand());
    atlas.Add(kBackgroundShiny, ButtonBackground(Rgb(0x8fe05c), Rgb(0x3f9f3a), Rgb(0x2b6e27)), kButtonBorder);
    atlas.Add(kBackgroundDisabled, ButtonBackground(Rgb(0xcfcfcf), Rgb(0xa3a3a3), Rgb(0x777777)),
              kButtonBorder);
    // The panel's corners end at 1 + 32 = 33 pixels, inside the border of 40, which leaves 96 - 80
    // = 16 pixels in the middle to stretch.
    atlas.Add(kPanel, Panel(), SpriteBorder{40, 40, 40, 40});
}

SpritePainter UiIcons::Coin() {
    P p(kIcon, kIcon);
    p.Fill(P::Circle(kCentre, 61), Rgb(0x8a5a00));
    // The smaller circle leaves 61 - 57.5 = 3.5 pixels of the dark one showing as a rim.
    p.Fill(P::Circle(kCentre, 57.5f), P::Paint(Rgb(0xffe07a), Rgb(0xd98e0b), 8, 120));
    p.Fill(P::Circle(kCentre, 45), P::Paint(Rgb(0xe89a17), Rgb(0xffd65a), 20, 108));
    p.Fill(P::Ring(kCentre, 45, 3), Rgb(0xb87408));
    Vec2 starCentre{64, 66};
    p.Fill(P::Polygon(Star(starCentre, 27, 11.5f)), Rgb(0xb87408), 2.5f);
    p.Fill(P::Polygon(Star(starCentre, 27, 11.5f)), P::Paint(Rgb(0xfff0a8), Rgb(0xf2b531), 38, 92));
    p.Fill(P::Arc(kCentre, 51, 5, 105, 165), Rgb(0xffffff, 0.75f));
    return p;
}

SpritePainter UiIcons::Gear() {
    P p(kIcon, kIcon);
    P::Shape gear = P::Circle(kCentre, 38);
    // Teeth start at radius 30, inside the disc of 38, so no gap opens where they join, and they
    // stand out 54 - 38 = 16 pixels. The 22.5 degree offset puts a gap, not a tooth, at the top.
    for (int i = 0; i < 8; ++i) gear = P::Union(gear, P::Polygon(Spoke(22.5f + 45.0f * i, 30, 54, 8)));
    p.Fill(P::Subtract(gear, P::Circle(kCentre, 15)), Color::White(), 3);
    return p;
}

SpritePainter UiIcons::Speaker() {
    P p(kIcon, kIcon);
    p.Fill(P::Polygon({{20, 48}, {40, 48}, {62, 26}, {62, 102}, {40, 80}, {20, 80}}), Color::White(), 3);
    // Both waves are centred on the middle of the cone's right edge, which runs from y 26 to 102.
    p.Fill(P::Arc({62, 64}, 20, 9, -48, 48), Color::White());
    p.Fill(P::Arc({62, 64}, 38, 9, -52, 52), Color::White());
    return p;
}

SpritePainter UiIcons::Phone() {
    P p(kIcon, kIcon);
    P::Shape body =
        P::Subtract(P::RoundedRect({42, 14}, {86, 114}, 11), P::RoundedRect({50, 26}, {78, 94}, 3));
    p.Fill(body, Color::White());
    p.Fill(P::Circle({64, 104}, 4), Color::White());
    for (float side : {-1.0f, 1.0f}) {
        float x0 = 64 + side * 34, x1 = 64 + side * 44;
        for (int i = 0; i < 4; ++i) {
            float y = 40 + 12.0f * i;
            // Odd strokes run the other way, so each starts where the last ended: on the right, 98
            // to 108, then 108 to 98. The four make one zigzag from y 40 to 88.
            float xa = i % 2 == 0 ? x0 : x1, xb = i % 2 == 0 ? x1 : x0;
            p.Fill(P::Line({xa, y}, {xb, y + 12}, 6), Color::White());
        }
    }
    return p;
}

SpritePainter UiIcons::Shield() {
    P p(kIcon, kIcon);
    P::Shape shield = P::Polygon({{64, 12},
                                  {104, 26},
                                  {103, 58},
                                  {96, 80},
                                  {82, 98},
                                  {64, 114},
                                  {46, 98},
                                  {32, 80},
                                  {25, 58},
                                  {24, 26}});
    P::Shape tick = P::Union(P::Line({44, 62}, {59, 78}, 10), P::Line({59, 78}, {84, 48}, 10));
    // The tick is cut out instead of painted, so it shows whatever lies behind the icon at any
    // tint.
    p.Fill(P::Subtract(shield, tick), Color::White(), 2);
    return p;
}

SpritePainter UiIcons::UndoArrow() {
    P p(kIcon, kIcon);
    Vec2 c{66, 72};
    // The right half of a circle, whose ends at {66, 42} and {66, 102} are where the two straight
    // pieces start. Moving the centre or radius means moving those too.
    P::Shape arrow = P::Arc(c, 30, 13, -90, 90);
    arrow = P::Union(arrow, P::Line({66, 102}, {42, 102}, 13));
    arrow = P::Union(arrow, P::Line({66, 42}, {50, 42}, 13));
    arrow = P::Union(arrow, P::Polygon({{20, 42}, {52, 16}, {52, 68}}));
    p.Fill(arrow, Color::White(), 1.5f);
    return p;
}

SpritePainter UiIcons::Chevron(bool pointsLeft) {
    P p(kIcon, kIcon);
    // The two directions mirror each other about x = 64: 128 - 42 = 86 and 128 - 80 = 48.
    float tip = pointsLeft ? 42 : 86, back = pointsLeft ? 80 : 48;
    p.Fill(P::Union(P::Line({back, 22}, {tip, 64}, 18), P::Line({tip, 64}, {back, 106}, 18)), Color::White());
    return p;
}

SpritePainter UiIcons::VideoMark() {
    P p(kIcon, kIcon);
    p.Fill(P::RoundedRect({8, 24}, {120, 104}, 20), Rgb(0x9c1b17));
    p.Fill(P::RoundedRect({10, 24}, {118, 100}, 18), P::Paint(Rgb(0xff6a55), Rgb(0xd8261c), 24, 100));
    p.Fill(P::Polygon({{52, 44}, {52, 82}, {86, 63}}), Color::White(), 3);
    return p;
}

// What the buy button buys: a plant in its pot, with a gap under the rim.
SpritePainter UiIcons::PottedPlant() {
    P p(kIcon, kIcon);
    P::Shape leaves = P::Polygon(Leaf({64, 86}, {64, 6}, 30));
    leaves = P::Union(leaves, P::Polygon(Leaf({60, 88}, {14, 34}, 28)));
    leaves = P::Union(leaves, P::Polygon(Leaf({68, 88}, {114, 34}, 28)));
    P::Shape rim = P::RoundedRect({32, 80}, {96, 93}, 4);
    P::Shape body = P::Polygon({{38, 97}, {90, 97}, {83, 122}, {45, 122}});
    // The cut is made in the leaves before the pot is joined on, or it would remove the rim as
    // well. It clears 7 pixels above the rim and 6 on either side. In a single colour, that gap is
    // all that separates plant from pot.
    p.Fill(P::Union(P::Subtract(leaves, P::RoundedRect({26, 73}, {102, 97}, 6)), P::Union(rim, body)),
           Color::White(), 2);
    return p;
}

// A hand with its forefinger up, outlined so it reads on the board as well as on a panel.
SpritePainter UiIcons::PointingHand() {
    P p(kIcon, kIcon);
    P::Shape hand = P::Line({56, 16}, {56, 70}, 20);
    hand = P::Union(hand, P::RoundedRect({40, 58}, {100, 114}, 18));
    hand = P::Union(hand, P::Circle({75, 62}, 10));
    hand = P::Union(hand, P::Circle({90, 67}, 9));
    hand = P::Union(hand, P::Line({44, 90}, {26, 70}, 17));
    // The parts are joined before filling so that the outline runs round the whole hand and not
    // round each finger. The dark fill must come first, since the light one covers all but its
    // edge.
    p.Fill(hand, Rgb(0x6b4226), 6);
    p.Fill(hand, P::Paint(Rgb(0xffffff), Rgb(0xffe3d3), 16, 114));
    return p;
}

SpritePainter UiIcons::ButtonBackground(Color top, Color bottom, Color lip) {
    P p(kBackground, kBackground);
    float r = 30;
    p.Fill(P::RoundedRect({2, 8}, {94, 94}, r), lip);
    // The face ends at y 87 and the lip at 94, so 7 pixels of lip show below it.
    p.Fill(P::RoundedRect({2, 2}, {94, 87}, r), P::Paint(top, bottom, 4, 86));
    // The gloss stays inside the top border, so slicing never stretches it.
    p.Fill(P::RoundedRect({12, 8}, {84, 30}, 11), Color(1, 1, 1, 0.32f));
    return p;
}

SpritePainter UiIcons::Panel() {
    P p(kBackground, kBackground);
    p.Fill(P::RoundedRect({1, 1}, {95, 95}, 32), Color::White());
    return p;
}

}  // namespace Pegloom
