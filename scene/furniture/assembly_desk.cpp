/*
 * Builds a crafting desk and tells where each finished piece lies on it, in a frame with its
 * origin on the floor at the wall, y up and negative z towards the viewer. The slot count gives
 * the rows and the rows give the depth, which in turn places the front edge, mat, drawers, slots
 * and overview. Nothing is kept between calls, so the building and the poses agree only when they
 * are given the same count. The helpers each add one prop through the kit, and Build decides where
 * the props stand.
 */
#include "scene/furniture/assembly_desk.h"

#include <cmath>
#include <iterator>

#include "scene/furniture/slot_rows.h"

namespace Pegloom {

namespace {

// Four columns of 2.7 plus 1.8 to spare make 12.6, which leaves 0.9 beside the outer columns.
constexpr float kWidth = AssemblyDesk::kColumns * AssemblyDesk::kPitch + 1.8f;
constexpr float kHeight = 4.6f, kTop = 0.4f;
// The strip along the wall where the tools stand, and the margin at the front edge.
constexpr float kBackStrip = 3.0f, kFrontMargin = 0.6f;
// Build sinks a slab twice this thick halfway into the desk top, so this much shows above the wood
// and kSurface (4.65) is the mat's upper face.
constexpr float kMat = 0.05f;
constexpr float kSurface = kHeight + kMat;
constexpr float kShelf = kHeight + 6.2f;

// Distance from the wall to the front edge. Three rows give 0.6 + 3 * 2.7 + 3.0 = 11.7; each
// further row brings the front edge 2.7 closer to the viewer, while the tool strip keeps its
// depth.
float Depth(int count) {
    const float rows =
        static_cast<float>(SlotRows(count, AssemblyDesk::kColumns, AssemblyDesk::kMinRows).Rows());
    return kFrontMargin + rows * AssemblyDesk::kPitch + kBackStrip;
}

// A self-healing mat: green with a fine grid and a stronger line every fifth.
TexturePtr MatTexture(float width, float depth) {
    return Texture::Generate(512, 512, [=](float u, float v) {
        // Doubling the size puts a grid line at every whole number, so the cells are half a unit
        // square whatever the depth of the mat: a width of 11.6 gets 23.2 cells.
        const float x = u * width * 2, z = v * depth * 2;
        // True within w on either side of a whole number, so a line is 2 * w wide, measured in the
        // units of t.
        auto near = [](float t, float w) { return std::fabs(t - std::round(t)) < w; };
        Color c = Color::Hex(0x6fbf9c);
        if (near(x, 0.02f) || near(z, 0.02f)) c = Lerp(c, Color::Hex(0xd9f2e6), 0.35f);
        // Every fifth line is a whole number again after the division. The 0.005 then stands for
        // 0.025 in x, a little wider than the fine lines, and the test comes second so that its
        // stronger tint lies over theirs.
        if (near(x / 5, 0.005f) || near(z / 5, 0.005f)) c = Lerp(c, Color::Hex(0xf4fff9), 0.6f);
        return c;
    });
}

// The parts hang under one group whose origin is the underside of the base, so `at` is the point
// on the desk. The arms are separate cylinders placed by their centres: changing a length or an
// angle means moving the joint and the head by hand.
void BuildLamp(FurnitureKit& kit, Vec3 at) {
    MaterialPtr metal = FurnitureKit::Paint("Lamp", Color::Hex(0xf4a6a0), 0.6f);
    MaterialPtr bulb = FurnitureKit::Paint("Bulb", Color::Hex(0xfff3d6), 0.2f);
    bulb->SetEmission(0.9f);
    GameObject& lamp = kit.Group("Desk Lamp", at);
    Transform* t = &lamp.transform();
    kit.Part("Base", Primitives::RoundedCylinder(0.75f, 0.25f, 0.1f, 28), metal, {0, 0.12f, 0},
             Quat::Identity(), t);
    // Half the length, 1.5, tilted by 18 degrees spans 0.46 sideways and 1.43 up, so the arm runs
    // from the base near (0, 0.17) to the joint near (0.91, 3.03).
    kit.Part("Lower Arm", Primitives::Cylinder(0.1f, 3.0f, 12), metal, {0.45f, 1.6f, 0},
             Quat::Euler(0, 0, -18), t);
    kit.Part("Joint", Primitives::Sphere(0.2f, 10, 16), metal, {0.92f, 3.05f, 0}, Quat::Identity(), t);
    kit.Part("Upper Arm", Primitives::Cylinder(0.09f, 2.2f, 12), metal, {1.8f, 3.3f, -0.2f},
             Quat::Euler(0, 10, -75), t);
    GameObject& head = kit.Group("Head", {2.85f, 3.35f, -0.35f}, Quat::Euler(0, 0, -35), t);
    // The profile starts at radius 0.7 and not on the axis, which leaves the mouth open. Both
    // sides have to be drawn, or the inside of the shade would vanish when seen from below.
    kit.Part("Shade",
             Primitives::Lathe({{0.7f, -0.4f},
                                {0.8f, -0.4f},
                                {0.8f, -0.4f},
                                {0.4f, 0.2f},
                                {0.3f, 0.5f},
                                {0.3f, 0.5f},
                                {0, 0.5f}},
                               28),
             metal, {}, Quat::Identity(), &head.transform())
        .GetMaterial()
        ->SetDoubleSided(true);
    kit.Part("Bulb", Primitives::Sphere(0.3f, 10, 16), bulb, {0, -0.25f, 0}, Quat::Identity(),
             &head.transform());
}

// Loose beads in a glass jar, `mix` picking which colours show first; `size` scales the whole jar.
void BuildBeadJar(FurnitureKit& kit, Vec3 at, float size, int mix, const MaterialPtr& lid) {
    static const Color beads[] = {Color::Hex(0xff6b8a), Color::Hex(0x5ab8f0), Color::Hex(0xffd15c),
                                  Color::Hex(0x7ad68b), Color::Hex(0xb18cf2), Color::Hex(0xffffff)};
    MaterialPtr colours[std::size(beads)];
    for (std::size_t i = 0; i < std::size(beads); ++i)
        colours[i] = FurnitureKit::Paint("Bead", beads[i], 0.7f);
    GameObject& jar = kit.Group("Bead Jar", at);
    // Scaling the group lets all the numbers below stay those of a full-size jar, with its bottom
    // at `at`.
    jar.transform().SetLocalScale({size, size, size});
    Transform* t = &jar.transform();
    auto bead = Primitives::Tube(0.2f, 0.08f, 0.28f, 0.06f, 12, 1);
    int n = 0;
    // The counter n runs on through the layers, 0 to 27, so colours and tilts don't repeat from
    // one layer to the next.
    for (int layer = 0; layer < 4; ++layer)
        for (int k = 0; k < 7; ++k, ++n) {
            // The first bead of a layer lies in the middle and the other six round it. Each layer
            // is turned by half a radian so that the beads don't stack in columns.
            const float a = static_cast<float>(k) * 0.9f + static_cast<float>(layer) * 0.5f;
            const float r = k == 0 ? 0 : 0.42f;
            // Five shares no factor with the six colours, so any six beads in a row show all of
            // them: with mix 0 the order is 0, 5, 4, 3, 2, 1. A different mix starts the same
            // cycle elsewhere.
            kit.Part("Bead", bead, colours[(n * 5 + mix) % std::size(beads)],
                     {r * std::cos(a), 0.22f + static_cast<float>(layer) * 0.27f, r * std::sin(a)},
                     Quat::Euler(static_cast<float>(n * 37 % 90), static_cast<float>(n * 53 % 180), 0), t);
        }
    kit.Part("Jar", Primitives::Cylinder(0.75f, 1.5f, 28),
             FurnitureKit::Glass("Jar", Color::Hex(0xeef8ff), 0.25f), {0, 0.76f, 0}, Quat::Identity(), t);
    kit.Part("Lid", Primitives::RoundedCylinder(0.8f, 0.3f, 0.1f, 28), lid, {0, 1.62f, 0}, Quat::Identity(),
             t);
}

// A shelf on the wall above the desk with more jars and thread spools.
void BuildWallShelf(FurnitureKit& kit, float y, const MaterialPtr& wood, const MaterialPtr& lid) {
    // Here y is the middle of the board, which is 0.3 thick: things on it start at y + 0.15 and
    // the brackets end at y - 0.15. At 1.6 deep and centred on -0.8, its back just meets the wall.
    kit.Part("Wall Shelf", Primitives::RoundedBox({kWidth - 2.0f, 0.3f, 1.6f}, 0.1f), wood, {0, y, -0.8f});
    auto bracket = Primitives::RoundedBox({0.25f, 0.9f, 1.2f}, 0.06f);
    for (float x : {-1.0f, 1.0f})
        kit.Part("Bracket", bracket, wood, {x * (kWidth * 0.5f - 2.2f), y - 0.6f, -0.6f});
    // Jars of scale 0.8 have lids 1.28 across, so a step of 1.6 leaves 0.32 between them. The
    // mixes 0, 2 and 4 make neighbours differ in colour.
    for (int i = 0; i < 3; ++i)
        BuildBeadJar(kit, {-3.6f + 1.6f * static_cast<float>(i), y + 0.15f, -0.8f}, 0.8f, i * 2, lid);
    static const Color threads[] = {Color::Hex(0xff8fa3), Color::Hex(0x8fd3ff), Color::Hex(0xffd36e),
                                    Color::Hex(0x9be7a8)};
    auto spool = Primitives::RoundedCylinder(0.32f, 0.7f, 0.12f, 16, 2);
    auto rim = Primitives::RoundedCylinder(0.42f, 0.1f, 0.04f, 16, 1);
    MaterialPtr rimWood = FurnitureKit::Paint("Spool", Color::Hex(0xe9c9a0), 0.3f);
    for (int i = 0; i < 4; ++i) {
        const Vec3 at{1.6f + 1.0f * static_cast<float>(i), y + 0.15f, -0.8f};
        kit.Part("Thread", spool, FurnitureKit::Paint("Thread", threads[i], 0.3f), at + Vec3{0, 0.45f, 0});
        // Rims 0.1 thick at these heights end at 0.1 and begin again at 0.8, exactly where the 0.7
        // of thread starts and stops.
        for (float h : {0.05f, 0.85f}) kit.Part("Spool Rim", rim, rimWood, at + Vec3{0, h, 0});
    }
}

// A round stool in front, half out of the picture: someone sits here to work.
void BuildStool(FurnitureKit& kit, Vec3 at, const MaterialPtr& wood, const MaterialPtr& seat) {
    kit.Part("Stool Seat", Primitives::RoundedCylinder(1.3f, 0.45f, 0.2f, 28), seat, at + Vec3{0, 3.0f, 0});
    auto leg = Primitives::Cylinder(0.12f, 3.0f, 10);
    for (int i = 0; i < 3; ++i) {
        // 2.094 radians is a third of a turn, which spreads the three legs evenly; the 0.5 only
        // turns the whole set.
        const float a = static_cast<float>(i) * 2.094f + 0.5f;
        kit.Part("Stool Leg", leg, wood, at + Vec3{0.8f * std::cos(a), 1.4f, 0.8f * std::sin(a)},
                 Quat::Euler(std::sin(a) * 8, 0, -std::cos(a) * 8));
    }
}

void BuildPencilCup(FurnitureKit& kit, Vec3 at) {
    kit.Part("Cup", Primitives::Tube(0.5f, 0.42f, 1.3f, 0.05f, 24, 2),
             FurnitureKit::Paint("Cup", Color::Hex(0xffe08a), 0.4f), at + Vec3{0, 0.65f, 0});
    static const Color pencils[] = {Color::Hex(0xff6b6b), Color::Hex(0x5ab8f0), Color::Hex(0x7ad68b),
                                    Color::Hex(0xb18cf2)};
    auto pencil = Primitives::Cylinder(0.08f, 2.0f, 8);
    for (int i = 0; i < 4; ++i) {
        // Steps of 1.6 radians are close to quarter turns. The tilt below uses the same angle as
        // the offset, so each pencil leans outwards over the rim while its lower end stays near
        // the middle of the cup.
        const float a = static_cast<float>(i) * 1.6f;
        kit.Part("Pencil", pencil, FurnitureKit::Paint("Pencil", pencils[i], 0.4f),
                 at + Vec3{0.18f * std::cos(a), 1.25f, 0.18f * std::sin(a)},
                 Quat::Euler(std::sin(a) * 10, 0, -std::cos(a) * 10));
    }
}

// A little pegboard leaning on the wall, as the pieces were made on.
void BuildPegboard(FurnitureKit& kit, Vec3 at) {
    // The group's origin is the board's bottom edge, so the tilt pivots where the board meets the
    // desk and the pegs tilt along with it.
    GameObject& board = kit.Group("Pegboard", at, Quat::Euler(-12, 0, 0));
    kit.Part("Board", Primitives::RoundedBox({2.6f, 2.6f, 0.15f}, 0.12f),
             FurnitureKit::Paint("Pegboard", Color::Hex(0xd9d2ff), 0.45f), {0, 1.3f, 0}, Quat::Identity(),
             &board.transform());
    MaterialPtr peg = FurnitureKit::Paint("Peg", Color::Hex(0xf3efff), 0.5f);
    auto pegMesh = Primitives::Cylinder(0.06f, 0.16f, 8);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            kit.Part("Peg", pegMesh, peg,
                     {-1.05f + 0.35f * static_cast<float>(c), 0.25f + 0.35f * static_cast<float>(r), -0.12f},
                     Quat::Euler(90, 0, 0), &board.transform());
}

}  // namespace

// Only count shapes the desk; the number of finished pieces changes nothing here, as they lie flat
// on the mat without stands.
void AssemblyDesk::Build(FurnitureKit& kit, int count, int /*pieces*/) {
    const float depth = Depth(count);
    MaterialPtr wood = FurnitureKit::Paint("Desk", Color::Hex(0xeec9a0), 0.35f);
    MaterialPtr white = FurnitureKit::Paint("Desk Frame", Color::Hex(0xfaf5ee), 0.3f);
    MaterialPtr knob = FurnitureKit::Paint("Knob", Color::Hex(0xf4a6a0), 0.6f);

    kit.Part("Desk Top", Primitives::RoundedBox({kWidth, kTop, depth}, 0.15f), wood,
             {0, kHeight - kTop * 0.5f, -depth * 0.5f});
    // The mat covers the slot rows and half the front margin. With three rows it is 8.4 deep and
    // runs from z = -11.55 to -3.15, short of the tool strip.
    const float matDepth = depth - kBackStrip - kFrontMargin * 0.5f;
    MaterialPtr mat = FurnitureKit::Textured("Cutting Mat", MatTexture(kWidth - 1.0f, matDepth), 0.15f);
    kit.Part("Cutting Mat", Primitives::RoundedBox({kWidth - 1.0f, kMat * 2, matDepth}, 0.04f), mat,
             {0, kHeight, -depth + kFrontMargin * 0.25f + matDepth * 0.5f});

    auto leg = Primitives::RoundedBox({0.5f, kHeight - kTop, 0.5f}, 0.1f);
    // Legs stand on the left side only, because the drawer unit carries the right.
    for (float z : {-0.5f, -depth + 0.5f})
        kit.Part("Leg", leg, white, {-kWidth * 0.5f + 0.5f, (kHeight - kTop) * 0.5f, z});
    const float drawersWidth = 3.6f, drawersX = kWidth * 0.5f - drawersWidth * 0.5f - 0.2f;
    kit.Part("Drawers", Primitives::RoundedBox({drawersWidth, kHeight - kTop, depth - 0.6f}, 0.12f), white,
             {drawersX, (kHeight - kTop) * 0.5f, -depth * 0.5f});
    for (int d = 0; d < 3; ++d) {
        // The height under the top, 4.2, is split into three equal bays with their middles at 0.7,
        // 2.1 and 3.5.
        const float y = (kHeight - kTop) * (static_cast<float>(d) + 0.5f) / 3;
        kit.Part("Drawer",
                 Primitives::RoundedBox({drawersWidth - 0.4f, (kHeight - kTop) / 3 - 0.25f, 0.12f}, 0.08f),
                 white, {drawersX, y, -depth + 0.25f});
        kit.Part("Drawer Knob", Primitives::Sphere(0.16f, 10, 16), knob, {drawersX, y, -depth + 0.12f});
    }

    // The middle of the tool strip, 1.5 from the wall, so the props stay behind the last row of
    // pieces at any depth.
    const float strip = -kBackStrip * 0.5f;
    BuildLamp(kit, {-kWidth * 0.5f + 1.1f, kHeight, strip});
    BuildPegboard(kit, {0.4f, kHeight, -0.45f});
    MaterialPtr lid = FurnitureKit::Paint("Lid", Color::Hex(0xf4a6a0), 0.5f);
    BuildBeadJar(kit, {kWidth * 0.5f - 3.6f, kHeight, strip}, 1, 0, lid);
    BuildWallShelf(kit, kShelf, wood, lid);
    BuildStool(kit, {-1.5f, 0, -depth - 1.6f}, white,
               FurnitureKit::Paint("Stool", Color::Hex(0x9fcfd1), 0.2f));
    BuildPencilCup(kit, {kWidth * 0.5f - 1.3f, kHeight, strip - 0.2f});
}

// Row 0 lies nearest the front edge and later rows go towards the wall. With three rows the first
// is centred at z = -11.7 + 0.6 + 1.35 = -9.75. As the depth depends on count, a new row moves the
// slots that were already there.
FurniturePose AssemblyDesk::Slot(int index, int count) {
    const SlotRows::Cell cell = SlotRows(count, kColumns, kMinRows).At(index);
    const float z = -Depth(count) + kFrontMargin + (static_cast<float>(cell.row) + 0.5f) * kPitch;
    // Laid down face up, the picture's top away from the viewer, set down a little casually.
    const float turn = static_cast<float>((index * 5) % 7 - 3) * 1.5f;
    return {{cell.column * kPitch, kSurface + 0.1f, z},
            Quat::AngleAxis(turn, Vec3::Up()) * Quat::Euler(90, 0, 0)};
}

// Takes x and z from Slot, so the point stays right under the piece if the layout changes; only
// the height drops to the mat.
FurnitureSurface AssemblyDesk::Surface(int index, int count) {
    const Vec3 at = Slot(index, count).position;
    return {{at.x, kSurface, at.z}, Vec3::Up()};
}

OverviewPose AssemblyDesk::Overview(int count) {
    // The legs may leave the picture at the bottom: the desk's top is what matters.
    return FurnitureKit::Frame({-kWidth * 0.5f, kHeight - 1.5f, -Depth(count)},
                               {kWidth * 0.5f, kShelf + 1.5f, 0}, 58, 48);
}

}  // namespace Pegloom
