/*
 * Builds two papered walls with a sofa, lamp, plant and rug, and hangs one matted frame for each
 * finished piece above them. The slot rows set the wall height, which in turn sets the wallpaper's
 * scale, the cornice and the camera's box. Frames take their place across and up from the slot
 * pose but their depth from the wall's face, so the build and the slot queries must use the same
 * count.
 */
#include "scene/furniture/room_corner.h"

#include <cmath>

#include "scene/furniture/slot_rows.h"

namespace Pegloom {

namespace {

// The columns take three pitches or however many kColumns says, and the extra 3.4 is shared by the
// margins and the side wall's thickness.
constexpr float kWidth = RoomCorner::kColumns * RoomCorner::kPitch + 3.4f;
constexpr float kPanel = 0.3f, kSideDepth = 9;
// The sofa and the frames keep clear of the side wall on the right.
constexpr float kShift = -0.6f;
// The frame rows start here, above the sofa back, whose top is at 4.3.
constexpr float kFramesFrom = 5.6f;
constexpr float kFrame = 2.7f, kFrameDepth = 0.22f, kMatSize = 2.32f;
// This comes to -0.69. The mat's face is at -0.55, so a piece's origin stands 0.14 in front of it.
constexpr float kPieceZ = -kPanel - kFrameDepth - 0.17f;
constexpr float kSofaWidth = 8.5f, kSofaDepth = 3.6f, kSeat = 1.9f, kSofaBack = 4.3f;

int Rows(int count) {
    return SlotRows(count, RoomCorner::kColumns, RoomCorner::kMinRows).Rows();
}

// Extra rows raise the ceiling while the lowest row stays where it is above the sofa; 2.0 is left
// over the top row's cell.
float WallHeight(int count) {
    return kFramesFrom + static_cast<float>(Rows(count)) * RoomCorner::kPitch + 2.0f;
}

TexturePtr Wallpaper(float width, float height) {
    return Texture::Generate(512, 512, [=](float u, float v) {
        // Working in wall units keeps the stripes 1.1 apart and the sprigs 1.4 apart in height,
        // however tall the wall grows.
        const float x = u * width, y = v * height;
        Color c = Color::Hex(0xd3e4cf);
        // The fraction of the way through the current stripe period: x = 1.2 gives 0.09, inside
        // the darker stripe, and x = 2.0 gives 0.82, on the plain ground.
        const float stripe = x / 1.1f - std::floor(x / 1.1f);
        if (stripe < 0.18f) c = Lerp(c, Color::Hex(0xc3d9bd), 0.9f);
        // Distance to the sprig at 0.6 across and 0.5 up its cell. With a radius of 0.08 it begins
        // at 0.52, well clear of the stripe that ends at 0.18. Both axes are fractions of unequal
        // periods, so the dot comes out slightly taller than wide.
        const float sprig = std::hypot(stripe - 0.6f, (y / 1.4f - std::floor(y / 1.4f)) - 0.5f);
        if (sprig < 0.08f) c = Lerp(c, Color::Hex(0xf6efe0), 0.8f);
        return c;
    });
}

// Soft stripes within a border, the rug's whole face.
TexturePtr RugTexture() {
    return Texture::Generate(512, 256, [](float u, float v) {
        // Halving v allows for a rug nearly twice as wide as it is deep. On the 10 by 5.5 plane
        // the outer border is 0.4 wide at the ends and 0.44 along the sides.
        const float edge = std::min({u, 1 - u, v * 0.5f, (1 - v) * 0.5f});
        if (edge < 0.04f) return Color::Hex(0xe98c7a);
        if (edge < 0.06f) return Color::Hex(0xfff3e4);
        // Measuring from the middle mirrors the bands: v = 0.35 and v = 0.65 both give 1.5 and
        // take colour 1. Inside the border the value stays below 4.
        const float band = std::fabs(v - 0.5f) * 10;
        static const Color bands[] = {Color::Hex(0xf6c1a6), Color::Hex(0xfbe3c9), Color::Hex(0xf1a99a),
                                      Color::Hex(0xfbe3c9)};
        return bands[static_cast<int>(band) % 4];
    });
}

void BuildSofa(FurnitureKit& kit, float x) {
    MaterialPtr fabric = FurnitureKit::Paint("Sofa", Color::Hex(0xf2a48e), 0.12f);
    MaterialPtr cushion = FurnitureKit::Paint("Cushion", Color::Hex(0xfde7c8), 0.12f);
    MaterialPtr cushion2 = FurnitureKit::Paint("Cushion", Color::Hex(0x9fcfd1), 0.12f);
    MaterialPtr leg = FurnitureKit::Paint("Sofa Leg", Color::Hex(0x9a6a45), 0.4f);
    // Leaves 0.1 between the sofa and the wall's face, so the sofa runs from z = -0.4 to -4.0.
    const float z = -kPanel - kSofaDepth * 0.5f - 0.1f;
    // The body is lifted 0.5, the length of the legs, and its top comes out at kSeat.
    kit.Part("Sofa Base", Primitives::RoundedBox({kSofaWidth, kSeat - 0.5f, kSofaDepth}, 0.35f), fabric,
             {x, 0.5f + (kSeat - 0.5f) * 0.5f, z});
    kit.Part("Sofa Back", Primitives::RoundedBox({kSofaWidth, kSofaBack - 0.5f, 0.9f}, 0.4f), fabric,
             {x, 0.5f + (kSofaBack - 0.5f) * 0.5f, -kPanel - 0.55f});
    for (float side : {-1.0f, 1.0f})
        kit.Part("Sofa Arm", Primitives::RoundedBox({0.9f, kSeat + 0.9f, kSofaDepth}, 0.4f), fabric,
                 {x + side * (kSofaWidth * 0.5f - 0.45f), 0.5f + (kSeat + 0.4f) * 0.5f, z});
    // Each cushion spans 0.25 to 3.5 from the sofa's middle, which leaves a gap of 0.5 between the
    // two and tucks their outer edges 0.15 into the arms. Moving them 0.35 forward brings their
    // rear edge to the front of the backrest.
    for (float side : {-1.0f, 1.0f})
        kit.Part("Seat Cushion",
                 Primitives::RoundedBox({kSofaWidth * 0.5f - 1.0f, 0.6f, kSofaDepth - 1.0f}, 0.28f), fabric,
                 {x + side * (kSofaWidth * 0.25f - 0.25f), kSeat + 0.2f, z - 0.35f});
    kit.Part("Pillow", Primitives::RoundedBox({1.5f, 1.5f, 0.5f}, 0.35f), cushion,
             {x - 2.4f, kSeat + 1.1f, -kPanel - 1.3f}, Quat::Euler(-12, 0, 10));
    kit.Part("Pillow", Primitives::RoundedBox({1.4f, 1.4f, 0.5f}, 0.35f), cushion2,
             {x + 2.3f, kSeat + 1.05f, -kPanel - 1.3f}, Quat::Euler(-12, 0, -8));
    auto legMesh = Primitives::Cylinder(0.16f, 0.5f, 12);
    for (float side : {-1.0f, 1.0f})
        for (float dz : {-kSofaDepth * 0.5f + 0.3f, kSofaDepth * 0.5f - 0.3f})
            kit.Part("Sofa Leg", legMesh, leg, {x + side * (kSofaWidth * 0.5f - 0.4f), 0.25f, z + dz});
}

void BuildFloorLamp(FurnitureKit& kit, Vec3 at) {
    MaterialPtr brass = FurnitureKit::Paint("Brass", Color::Hex(0xe3b55a), 0.85f);
    MaterialPtr shade = FurnitureKit::Paint("Lamp Shade", Color::Hex(0xfff0d2), 0.1f);
    shade->SetEmission(0.6f);
    // The shade is a single open surface with no top or bottom, so its inner side can be seen too.
    shade->SetDoubleSided(true);
    kit.Part("Lamp Foot", Primitives::RoundedCylinder(0.8f, 0.2f, 0.08f, 24), brass, at + Vec3{0, 0.1f, 0});
    // Low enough that its shade stays under the frames.
    kit.Part("Lamp Pole", Primitives::Cylinder(0.08f, 4.4f, 10), brass, at + Vec3{0, 2.3f, 0});
    // It spans 3.9 to 5.3 above the floor, below the frame rows that start at 5.6, and hides the
    // pole's end at 4.5.
    kit.Part("Lamp Shade", Primitives::Lathe({{1.1f, 0}, {0.7f, 1.4f}}, 32), shade, at + Vec3{0, 3.9f, 0})
        .castShadows = false;
}

void BuildPlant(FurnitureKit& kit, Vec3 at) {
    MaterialPtr pot = FurnitureKit::Paint("Pot", Color::Hex(0xf7f1e6), 0.4f);
    MaterialPtr leaf = FurnitureKit::Paint("Leaves", Color::Hex(0x6fb478), 0.3f);
    MaterialPtr leaf2 = FurnitureKit::Paint("Leaves", Color::Hex(0x8ccb84), 0.3f);
    kit.Part("Pot",
             Primitives::Lathe({{0, 0}, {0.7f, 0}, {0.7f, 0}, {0.95f, 1.6f}, {0.95f, 1.6f}, {0, 1.6f}}, 28),
             pot, at);
    const Vec3 leaves[] = {{0, 2.6f, 0},    {-0.7f, 2.2f, 0.1f},  {0.7f, 2.3f, -0.1f},
                           {0.2f, 3.4f, 0}, {-0.4f, 3.0f, -0.3f}, {0.5f, 3.1f, 0.3f}};
    auto ball = Primitives::Sphere(0.75f, 10, 16);
    int i = 0;
    for (Vec3 l : leaves) kit.Part("Leaf", ball, (i++ % 2) ? leaf : leaf2, at + l);
}

}  // namespace

void RoomCorner::Build(FurnitureKit& kit, int count, int pieces) {
    const float height = WallHeight(count);
    MaterialPtr paper = FurnitureKit::Textured("Corner Wallpaper", Wallpaper(kWidth, height), 0.05f);
    MaterialPtr trim = FurnitureKit::Paint("Trim", Color::Hex(0xfffaf1), 0.35f);
    kit.Part("Back Wall", Primitives::Box({kWidth, height, kPanel}), paper,
             {0, height * 0.5f, -kPanel * 0.5f});
    // The inner face lies kPanel in from the room's right edge; the skirting below is set against
    // that same face.
    kit.Part("Side Wall", Primitives::Box({kPanel, height, kSideDepth}), paper,
             {kWidth * 0.5f - kPanel * 0.5f, height * 0.5f, -kSideDepth * 0.5f});
    kit.Part("Skirting", Primitives::RoundedBox({kWidth, 0.6f, 0.2f}, 0.06f), trim,
             {0, 0.3f, -kPanel - 0.1f});
    kit.Part("Skirting", Primitives::RoundedBox({0.2f, 0.6f, kSideDepth}, 0.06f), trim,
             {kWidth * 0.5f - kPanel - 0.1f, 0.3f, -kSideDepth * 0.5f});
    kit.Part("Cornice", Primitives::RoundedBox({kWidth + 0.2f, 0.5f, 0.5f}, 0.12f), trim,
             {0, height, -0.25f});

    MaterialPtr rug = FurnitureKit::Textured("Rug", RugTexture(), 0.05f);
    // The plane is lifted slightly so that it does not lie exactly at floor height. Its rear edge,
    // at z = -3.75, slips 0.25 under the sofa's front.
    kit.Part("Rug", Primitives::Plane(10, 5.5f), rug, {-0.8f, 0.03f, -kPanel - kSofaDepth - 2.6f})
        .castShadows = false;
    BuildSofa(kit, kShift);
    BuildFloorLamp(kit, {-kWidth * 0.5f + 1.4f, 0, -1.8f});
    BuildPlant(kit, {kWidth * 0.5f - 1.5f, 0, -1.6f});

    // Frames in four finishes, each with a cream mat the piece sits on.
    const MaterialPtr finishes[] = {FurnitureKit::Paint("Frame", Color::Hex(0xe3b760), 0.75f),
                                    FurnitureKit::Paint("Frame", Color::Hex(0xfbf7f0), 0.4f),
                                    FurnitureKit::Paint("Frame", Color::Hex(0x8a5a3c), 0.5f),
                                    FurnitureKit::Paint("Frame", Color::Hex(0xf2a7b8), 0.4f)};
    MaterialPtr mat = FurnitureKit::Paint("Mat", Color::Hex(0xfffaf2), 0.05f);
    auto frame = Primitives::RoundedBox({kFrame, kFrame, kFrameDepth}, 0.08f);
    auto matMesh = Primitives::Box({kMatSize, kMatSize, 0.04f});
    for (int i = 0; i < pieces; ++i) {
        const FurniturePose p = Slot(i, count);
        // The point on the wall's face behind the piece; the frame and mat are built outwards from
        // it, towards -z.
        const Vec3 wall{p.position.x, p.position.y, -kPanel};
        // Stepping by three walks the finishes as 0, 3, 2, 1, so neighbouring indices differ, and
        // so do indices three apart.
        kit.Part("Frame", frame, finishes[(i * 3) % 4], wall + Vec3{0, 0, -kFrameDepth * 0.5f});
        // The mat is 0.04 thick and sinks 0.01 into the frame, so its face stands 0.03 proud and
        // the two front faces never coincide.
        kit.Part("Frame Mat", matMesh, mat, wall + Vec3{0, 0, -kFrameDepth - 0.01f});
    }
}

FurniturePose RoomCorner::Slot(int index, int count) {
    const SlotRows::Cell cell = SlotRows(count, kColumns, kMinRows).At(index);
    // Row 0 is at the top, so rows are counted up from the bottom and the half puts the centre
    // mid-cell. With four rows, row 3 is half a pitch above kFramesFrom and row 0 three and a
    // half.
    const float y = kFramesFrom + (static_cast<float>(Rows(count) - cell.row) - 0.5f) * kPitch;
    return {{kShift + cell.column * kPitch, y, kPieceZ}, Quat::Identity()};
}

FurnitureSurface RoomCorner::Surface(int index, int count) {
    const Vec3 at = Slot(index, count).position;
    // Decor is placed against the wall itself, behind the plane where the framed pieces sit.
    return {{at.x, at.y, -kPanel}, Vec3::Back(), true};
}

OverviewPose RoomCorner::Overview(int count) {
    // The extra 0.3 on top takes in the cornice, which rises 0.25 above the wall's height.
    return FurnitureKit::Frame({-kWidth * 0.5f, 0, -kSideDepth}, {kWidth * 0.5f, WallHeight(count) + 0.3f, 0},
                               10, 40);
}

}  // namespace Pegloom
