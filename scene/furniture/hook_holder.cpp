/*
 * Builds a wall board whose height follows the number of slot rows, and places the pieces that
 * hang on it. Rows are measured down from the board's top, so the rails, hooks and slots share one
 * height function. The build asks for each piece's slot pose and works back from it to the hook
 * and twine, so both must be given the same count.
 */
#include "scene/furniture/hook_holder.h"

#include <cmath>

#include "scene/furniture/slot_rows.h"

namespace Pegloom {

namespace {

constexpr float kWidth = HookHolder::kColumns * HookHolder::kPitchX + 1.2f;
constexpr float kBoardBottom = 3.1f, kBoard = 0.45f, kRail = 0.22f;
// From a hook down to the centre of the piece on it, and how far out from the board a piece hangs.
constexpr float kDrop = 1.5f, kHang = -1.05f;
constexpr float kBenchTop = 2.3f, kBenchDepth = 2.8f;

// The bottom edge stays put and extra rows push the top up: four rows give 3.1 + 4 * 3.25 + 0.6 =
// 16.7.
float BoardTop(int count) {
    const float rows = static_cast<float>(SlotRows(count, HookHolder::kColumns, HookHolder::kMinRows).Rows());
    return kBoardBottom + rows * HookHolder::kRowPitch + 0.6f;
}

// Row 0 is the highest. On a four-row board it lies at 16.15 and row 3 at 6.4.
float HookY(int row, int count) {
    return BoardTop(count) - 0.55f - static_cast<float>(row) * HookHolder::kRowPitch;
}

// A stick from a to b.
void Stick(FurnitureKit& kit, const char* name, const MeshPtr& unitStick, const MaterialPtr& m, Vec3 a,
           Vec3 b) {
    // The stick mesh is one unit long along y, so its y scale is the length itself. The 90 degree
    // turn lays y along z first, then the look rotation points z from a to b; a and b must differ
    // to give a direction.
    const Vec3 d = b - a;
    kit.Scaled(name, unitStick, m, (a + b) * 0.5f, {1, d.Length(), 1},
               Quat::LookRotation(d) * Quat::Euler(90, 0, 0));
}

void BuildPlant(FurnitureKit& kit, Vec3 at) {
    MaterialPtr pot = FurnitureKit::Paint("Pot", Color::Hex(0xe7896b), 0.3f);
    MaterialPtr leaf = FurnitureKit::Paint("Leaves", Color::Hex(0x7fbf7a), 0.3f);
    kit.Part("Pot",
             Primitives::Lathe({{0, 0}, {0.45f, 0}, {0.45f, 0}, {0.6f, 0.8f}, {0.6f, 0.8f}, {0, 0.8f}}, 24),
             pot, at);
    const Vec3 leaves[] = {{0, 1.2f, 0}, {-0.4f, 1.0f, 0.1f}, {0.42f, 1.05f, -0.05f}, {0.1f, 1.55f, 0.05f}};
    auto ball = Primitives::Sphere(0.45f, 10, 16);
    for (Vec3 l : leaves) kit.Part("Leaf", ball, leaf, at + l);
}

}  // namespace

void HookHolder::Build(FurnitureKit& kit, int count, int pieces) {
    const float top = BoardTop(count);
    const int rows = SlotRows(count, kColumns, kMinRows).Rows();
    MaterialPtr board = FurnitureKit::Paint("Board", Color::Hex(0xe8be88), 0.3f);
    MaterialPtr rail = FurnitureKit::Paint("Rail", Color::Hex(0xc98f5c), 0.35f);
    MaterialPtr brass = FurnitureKit::Paint("Brass", Color::Hex(0xe3b55a), 0.85f);
    MaterialPtr twine = FurnitureKit::Paint("Twine", Color::Hex(0xfff1dc), 0.05f);
    MaterialPtr bench = FurnitureKit::Paint("Bench", Color::Hex(0xf5efe6), 0.3f);
    MaterialPtr cushion = FurnitureKit::Paint("Cushion", Color::Hex(0x9ccfd8), 0.1f);

    kit.Part("Board", Primitives::RoundedBox({kWidth, top - kBoardBottom, kBoard}, 0.2f), board,
             {0, (top + kBoardBottom) * 0.5f, -kBoard * 0.5f});
    kit.Part("Shelf", Primitives::RoundedBox({kWidth + 0.6f, 0.35f, 1.5f}, 0.12f), rail,
             {0, top + 0.17f, -0.75f});
    // The shelf is 0.35 thick and rests on the board's top edge, so this height stands the pot on
    // it.
    BuildPlant(kit, {kWidth * 0.5f - 1.0f, top + 0.35f, -0.75f});
    auto railMesh = Primitives::RoundedBox({kWidth - 0.6f, 0.55f, kRail}, 0.1f);
    for (int r = 0; r < rows; ++r)
        kit.Part("Rail", railMesh, rail, {0, HookY(r, count), -kBoard - kRail * 0.5f});

    auto peg = Primitives::Cylinder(0.1f, 0.7f, 14);
    auto knob = Primitives::Sphere(0.16f, 10, 16);
    auto stick = Primitives::Cylinder(0.025f, 1, 6);
    for (int i = 0; i < pieces; ++i) {
        const FurniturePose p = Slot(i, count);
        // Adding kDrop undoes the drop taken off in Slot, which puts the hook back at its rail's
        // height, straight above the piece.
        const Vec3 hook{p.position.x, p.position.y + kDrop, kHang};
        // The peg is turned to point out of the wall. It runs from z = -0.62 to -1.32, so its back
        // end sits 0.05 inside the rail, whose face is at -0.67.
        kit.Part("Hook", peg, brass, {hook.x, hook.y, -kBoard - kRail - 0.3f}, Quat::Euler(90, 0, 0));
        kit.Part("Hook End", knob, brass, {hook.x, hook.y + 0.08f, kHang - 0.05f});
        // The lower ends turn with the piece, so the twine still meets it when it sways; the hook
        // end stays fixed.
        for (float side : {-0.7f, 0.7f})
            Stick(kit, "Twine", stick, twine, hook, p.position + p.rotation * Vec3{side, 1.0f, 0});
    }

    kit.Part("Bench Seat", Primitives::RoundedBox({kWidth - 0.4f, 0.4f, kBenchDepth}, 0.12f), bench,
             {0, kBenchTop - 0.2f, -kBenchDepth * 0.5f - 0.1f});
    kit.Part("Cushion", Primitives::RoundedBox({kWidth - 1.2f, 0.45f, kBenchDepth - 0.5f}, 0.2f), cushion,
             {0, kBenchTop + 0.2f, -kBenchDepth * 0.5f - 0.1f});
    // The seat is 0.4 thick, so legs of kBenchTop - 0.4 reach exactly from the floor to its
    // underside.
    auto leg = Primitives::RoundedBox({0.35f, kBenchTop - 0.4f, 0.35f}, 0.08f);
    for (float x : {-1.0f, 1.0f})
        for (float z : {-0.35f, -kBenchDepth + 0.2f})
            kit.Part("Bench Leg", leg, bench, {x * (kWidth * 0.5f - 0.6f), (kBenchTop - 0.4f) * 0.5f, z});
}

FurniturePose HookHolder::Slot(int index, int count) {
    const SlotRows::Cell cell = SlotRows(count, kColumns, kMinRows).At(index);
    // Hanging pieces never settle quite straight.
    const float sway = static_cast<float>((index * 3) % 5 - 2) * 1.2f;
    // The sway repeats every five slots: -2.4, 1.2, -1.2, 2.4 and 0 degrees. It depends only on
    // the index, so a piece keeps its tilt when the count changes.
    return {{cell.column * kPitchX, HookY(cell.row, count) - kDrop, kHang}, Quat::Euler(0, 0, sway)};
}

FurnitureSurface HookHolder::Surface(int index, int count) {
    const Vec3 at = Slot(index, count).position;
    // Decor rests on the board's face, not out at kHang where the pieces hang.
    return {{at.x, at.y, -kBoard}, Vec3::Back(), true};
}

OverviewPose HookHolder::Overview(int count) {
    // The sides match the shelf's overhang of 0.3, and the front lies 0.2 beyond the bench.
    return FurnitureKit::Frame({-kWidth * 0.5f - 0.3f, 0, -kBenchDepth - 0.3f},
                               {kWidth * 0.5f + 0.3f, BoardTop(count) + 2.3f, 0}, 6, 40);
}

}  // namespace Pegloom
