/*
 * Lays out a round table sized from the slot count and answers where each slot lies on it.
 * RingRadius sets the circle of plates, TableRadius adds a plate and an edge to it, and Centre
 * moves the table out by that radius, so building, slot poses and the overview camera rest on the
 * same helpers. Build asks Slot for each plate's place, which keeps plates and pieces together.
 * Nothing is remembered between calls, so they must all be given the same count.
 */
#include "scene/furniture/tea_table.h"

#include <algorithm>
#include <cmath>

namespace Pegloom {

namespace {

constexpr float kHeight = 4.2f, kCloth = 1.1f;
constexpr float kPlateHeight = 0.16f;

// The plates' ring: wide enough that neighbouring plates keep a gap.
float RingRadius(int count) {
    const int places = std::max(TeaTable::kMinPlaces, count);
    // Neighbours on a ring of n places are 2r sin(pi/n) apart, so this radius leaves 2 x 0.12
    // between plate edges. With 12 places it is 1.72 / sin(15 degrees), about 6.65: the centres
    // are 3.44 apart and two plates take 3.2 of that.
    return std::max(6.1f,
                    (TeaTable::kPlate + 0.12f) / std::sin(FurnitureKit::kPi / static_cast<float>(places)));
}

float TableRadius(int count) {
    return RingRadius(count) + TeaTable::kPlate + 0.35f;
}

// The table's centre, a little out from the wall.
Vec3 Centre(int count) {
    // With 12 places the table's radius is about 8.6, which puts the centre at z -9.4. A larger
    // ring moves further from the wall instead of growing into it.
    return {0, 0, -TableRadius(count) - 0.8f};
}

void BuildTeapot(FurnitureKit& kit, Vec3 at) {
    MaterialPtr china = FurnitureKit::Paint("Teapot", Color::Hex(0xf7b2c1), 0.75f);
    MaterialPtr white = FurnitureKit::Paint("China", Color::Hex(0xfffaf4), 0.7f);
    // The parts below are placed in the group's own space, so this turn swings spout and handle
    // round together.
    GameObject& pot = kit.Group("Teapot", at, Quat::Euler(0, -30, 0));
    Transform* t = &pot.transform();
    kit.Part("Body",
             Primitives::Lathe({{0, 0},
                                {0.9f, 0},
                                {0.9f, 0},
                                {1.3f, 0.3f},
                                {1.45f, 0.8f},
                                {1.3f, 1.3f},
                                {0.8f, 1.6f},
                                {0, 1.62f}},
                               32),
             china, {}, Quat::Identity(), t);
    kit.Part(
        "Lid",
        Primitives::Lathe({{0.85f, 1.55f}, {0.85f, 1.6f}, {0.6f, 1.85f}, {0.15f, 1.95f}, {0, 1.95f}}, 28),
        white, {}, Quat::Identity(), t);
    kit.Part("Knob", Primitives::Sphere(0.2f, 10, 16), china, {0, 2.08f, 0}, Quat::Identity(), t);
    kit.Part("Spout", Primitives::Lathe({{0.28f, 0}, {0.16f, 1.2f}, {0.16f, 1.2f}, {0, 1.2f}}, 16), china,
             {1.2f, 0.55f, 0}, Quat::Euler(0, 0, -52), t);
    // A circle of radius 0.1 held 0.5 from the axis becomes a torus when turned. The loop includes
    // 16, so the seventeenth point meets the first and closes the tube.
    std::vector<Vec2> ring;
    for (int i = 0; i <= 16; ++i) {
        const float a = static_cast<float>(i) / 16 * 2 * FurnitureKit::kPi;
        ring.push_back({0.5f + 0.1f * std::cos(a), 0.1f * std::sin(a)});
    }
    kit.Part("Handle", Primitives::Lathe(ring, 24), china, {-1.35f, 0.85f, 0}, Quat::Euler(90, 0, 0), t);
}

void BuildCup(FurnitureKit& kit, Vec3 at, const MaterialPtr& china, const MaterialPtr& band) {
    kit.Part(
        "Saucer",
        Primitives::Lathe({{0, 0}, {0.55f, 0}, {0.55f, 0}, {0.8f, 0.1f}, {0.78f, 0.14f}, {0, 0.08f}}, 24),
        china, at);
    kit.Part("Cup",
             Primitives::Lathe({{0, 0.08f},
                                {0.3f, 0.08f},
                                {0.3f, 0.08f},
                                {0.5f, 0.65f},
                                {0.5f, 0.65f},
                                {0.42f, 0.65f},
                                {0.25f, 0.2f},
                                {0, 0.2f}},
                               24),
             china, at);
    // At this height the cup's inner wall is about 0.39 from the axis and its outer wall about
    // 0.47, so a disc of 0.44 ends inside the china and leaves no gap.
    kit.Part("Tea", Primitives::Disc(0.44f, 20), FurnitureKit::Paint("Tea", Color::Hex(0xc98552), 0.8f),
             at + Vec3{0, 0.56f, 0});
    kit.Part("Band", Primitives::Tube(0.49f, 0.44f, 0.08f, 0.02f, 24, 1), band, at + Vec3{0, 0.55f, 0});
}

// A round rag rug in soft rings under the table.
TexturePtr RugTexture() {
    return Texture::Generate(512, 512, [](float u, float v) {
        const float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
        static const Color rings[] = {Color::Hex(0xf7c9b6), Color::Hex(0xfbe6d0), Color::Hex(0xb9dcd3),
                                      Color::Hex(0xfbe6d0)};
        // r is 1 at the middle of each side, and the border takes everything past 0.96, corners
        // included. Further in, r = 0.5 gives int(4.5) = 4, and 4 % 4 is the first colour again.
        if (r > 0.96f) return Color::Hex(0xe9a08e);
        return rings[static_cast<int>(r * 9) % 4];
    });
}

// A bistro chair drawn up to the table, turned to face its centre.
void BuildChair(FurnitureKit& kit, Vec3 at, float yaw, const MaterialPtr& wood, const MaterialPtr& seat) {
    GameObject& chair = kit.Group("Chair", at, Quat::Euler(0, yaw, 0));
    Transform* t = &chair.transform();
    kit.Part("Chair Seat", Primitives::RoundedCylinder(1.2f, 0.35f, 0.15f, 28), seat, {0, 2.9f, 0},
             Quat::Identity(), t);
    auto leg = Primitives::Cylinder(0.1f, 2.8f, 10);
    for (float x : {-0.75f, 0.75f})
        for (float z : {-0.75f, 0.75f}) kit.Part("Chair Leg", leg, wood, {x, 1.4f, z}, Quat::Identity(), t);
    for (float x : {-0.8f, 0.8f})
        kit.Part("Chair Post", Primitives::Cylinder(0.1f, 2.4f, 10), wood, {x, 4.1f, 0.85f},
                 Quat::Euler(-6, 0, 0), t);
    kit.Part("Chair Back", Primitives::RoundedBox({2.0f, 0.8f, 0.2f}, 0.1f), wood, {0, 5.1f, 0.95f},
             Quat::Euler(-6, 0, 0), t);
}

}  // namespace

void TeaTable::Build(FurnitureKit& kit, int count, int pieces) {
    const float radius = TableRadius(count);
    const Vec3 centre = Centre(count);
    MaterialPtr cloth = FurnitureKit::Paint("Tablecloth", Color::Hex(0xfff7ec), 0.08f);
    MaterialPtr lace = FurnitureKit::Paint("Lace", Color::Hex(0xf6b8c4), 0.1f);
    MaterialPtr wood = FurnitureKit::Paint("Table", Color::Hex(0xc48e5e), 0.45f);
    MaterialPtr china = FurnitureKit::Paint("China", Color::Hex(0xfffaf4), 0.7f);

    // Ends at 3.3, above the hem at 3.1, so its top is hidden inside the cloth, which is closed
    // underneath.
    kit.Part("Pedestal",
             Primitives::Lathe({{0, 0},
                                {2.6f, 0},
                                {2.6f, 0},
                                {2.5f, 0.3f},
                                {1.0f, 0.7f},
                                {0.5f, 1.4f},
                                {0.45f, kHeight - 1.6f},
                                {0.9f, kHeight - 0.9f},
                                {0, kHeight - 0.9f}},
                               32),
             wood, centre);
    kit.Part("Cloth",
             Primitives::Lathe({{0, kHeight - kCloth},
                                {radius + 0.25f, kHeight - kCloth},
                                {radius + 0.25f, kHeight - kCloth},
                                {radius + 0.1f, kHeight - 0.5f},
                                {radius, kHeight - 0.08f},
                                {radius - 0.1f, kHeight},
                                {0, kHeight}},
                               64),
             cloth, centre);
    kit.Part("Lace", Primitives::Tube(radius + 0.36f, radius + 0.05f, 0.28f, 0.1f, 64), lace,
             centre + Vec3{0, kHeight - kCloth + 0.1f, 0});

    const MaterialPtr rims[] = {FurnitureKit::Paint("Plate Rim", Color::Hex(0x8fc7e8), 0.6f),
                                FurnitureKit::Paint("Plate Rim", Color::Hex(0xf4a6b8), 0.6f),
                                FurnitureKit::Paint("Plate Rim", Color::Hex(0xf3cf6e), 0.6f)};
    auto plate = Primitives::Lathe({{0, 0},
                                    {1.1f, 0},
                                    {1.1f, 0},
                                    {kPlate, kPlateHeight},
                                    {kPlate - 0.06f, kPlateHeight + 0.03f},
                                    {1.15f, 0.06f},
                                    {0, 0.06f}},
                                   40);
    auto rim = Primitives::Tube(kPlate - 0.02f, kPlate - 0.2f, 0.05f, 0.02f, 40, 1);
    // Plates go to finished pieces only, while their spacing comes from count. Index count would
    // come round to slot 0 again, so pieces must not exceed count.
    for (int i = 0; i < pieces; ++i) {
        const Vec3 at = Slot(i, count).position;
        const Vec3 base{at.x, kHeight, at.z};
        kit.Part("Plate", plate, china, base);
        kit.Part("Plate Rim", rim, rims[i % 3], base + Vec3{0, kPlateHeight - 0.01f, 0});
    }
    MaterialPtr rug = FurnitureKit::Textured("Rug", RugTexture(), 0.05f);
    kit.Part("Rug", Primitives::Disc(radius + 3.5f, 64), rug, centre + Vec3{0, 0.03f, 0}).castShadows = false;
    MaterialPtr seat = FurnitureKit::Paint("Chair Seat", Color::Hex(0xf2a48e), 0.15f);
    for (float side : {-1.0f, 1.0f}) {
        // The chairs stand at 130 and 50 degrees, both on the wall side, so the front stays open
        // to the viewer.
        const float angle = (90 + side * 40) * kDeg2Rad, out = radius + 0.6f;
        BuildChair(kit, centre + Vec3{out * std::cos(angle), 0, out * std::sin(angle)}, side * 40, wood,
                   seat);
    }
    // Teapot and cups keep to the middle: the farther saucer reaches about 3.8 from the centre,
    // and plates on the smallest ring begin at about 5.05.
    BuildTeapot(kit, centre + Vec3{0, kHeight, 0.4f});
    BuildCup(kit, centre + Vec3{-2.5f, kHeight, 1.3f}, china, rims[1]);
    BuildCup(kit, centre + Vec3{2.6f, kHeight, 1.5f}, china, rims[0]);
}

FurniturePose TeaTable::Slot(int index, int count) {
    // From the front, nearest the viewer, round the table.
    const float angle = -FurnitureKit::kPi * 0.5f + 2 * FurnitureKit::kPi * static_cast<float>(index) /
                                                        static_cast<float>(std::max(1, count));
    const float r = RingRadius(count);
    const Vec3 at = Centre(count) + Vec3{r * std::cos(angle), kHeight + 0.12f + 0.1f, r * std::sin(angle)};
    // A turn between -6 and 6 degrees that depends on the index alone, so a rebuild gives the same
    // one: indices 0, 1, 2 and 3 get -6, 4, 0 and -4.
    const float turn = static_cast<float>((index * 5) % 7 - 3) * 2;
    // The right-hand rotation acts first: it lays a piece that faces -z on its back, face up. The
    // turn then spins it flat on the table.
    return {at, Quat::AngleAxis(turn, Vec3::Up()) * Quat::Euler(90, 0, 0)};
}

FurnitureSurface TeaTable::Surface(int index, int count) {
    // Only x and z come from the slot; the height is the cloth's, below the plate.
    const Vec3 at = Slot(index, count).position;
    return {{at.x, kHeight, at.z}, Vec3::Up()};
}

OverviewPose TeaTable::Overview(int count) {
    // The extra 0.4 takes in the lace, which reaches 0.36 past the table radius. The box starts at
    // height 2.7, so the floor and rug are left out.
    const float radius = TableRadius(count) + 0.4f;
    const Vec3 c = Centre(count);
    return FurnitureKit::Frame({-radius, kHeight - 1.5f, c.z - radius},
                               {radius, kHeight + 2.2f, c.z + radius}, 66, 48);
}

}  // namespace Pegloom
