/*
 * Builds a glazed cabinet and tells where pieces stand in it, with the wall at z = 0, the floor at
 * y = 0 and the front towards negative z. The slot count fixes the number of rows and so the
 * height; width and depth don't change. ShelfTop is the shared measure: boards, pieces and
 * surfaces all take their height from it, and the stands follow the pieces through Slot. Callers
 * have to use one count throughout, since another number of rows shifts the shelves.
 */
#include "scene/furniture/display_cabinet.h"

#include <cmath>

#include "scene/furniture/slot_rows.h"

namespace Pegloom {

namespace {

// Three columns of 2.65 plus 0.5 make 8.45 inside, and the two side walls bring the whole to 9.25.
constexpr float kInner = DisplayCabinet::kColumns * DisplayCabinet::kPitchX + 0.5f;
constexpr float kSide = 0.4f, kWidth = kInner + 2 * kSide;
constexpr float kDepth = 3.4f, kBack = 0.25f, kShelf = 0.18f;
constexpr float kFeet = 0.4f, kPlinth = 1.9f, kBase = kFeet + kPlinth;
constexpr float kGlass = -kDepth + 0.12f;
// Pieces lean back a little on their stands, behind the middle of the shelf.
constexpr float kLean = 8, kPieceZ = -kDepth * 0.5f - 0.2f;

int Rows(int count) {
    return SlotRows(count, DisplayCabinet::kColumns, DisplayCabinet::kMinRows).Rows();
}

// The plinth's top at 2.3 plus 3.05 a row: four rows reach 14.5.
float InnerTop(int count) {
    return kBase + static_cast<float>(Rows(count)) * DisplayCabinet::kShelfPitch;
}

// The top of the shelf a row stands on; rows count from the top shelf.
float ShelfTop(int row, int count) {
    // Counted from the top, so row 0 is the highest: with four rows it comes to 2.3 + 3 * 3.05 +
    // 0.09 = 11.54. The half thickness is there because the pitch measures to the middle of a
    // board.
    return kBase + static_cast<float>(Rows(count) - 1 - row) * DisplayCabinet::kShelfPitch + kShelf * 0.5f;
}

// Everything here is placed from the opening's bottom and top, so the door grows with the rows.
// The frame's bars are centred on the edges of the glass and cover them.
void BuildDoor(FurnitureKit& kit, float bottom, float top, const MaterialPtr& frame,
               const MaterialPtr& brass) {
    const float height = top - bottom, middle = (top + bottom) * 0.5f;
    kit.Part("Glass", Primitives::Box({kInner, height, 0.06f}),
             FurnitureKit::Glass("Glass", Color::Hex(0xe8f4ff), 0.1f), {0, middle, kGlass});
    // Two soft streaks of reflection say "glass" from any distance.
    MaterialPtr sheen = FurnitureKit::Glass("Sheen", Color::White(), 0.22f);
    sheen->SetUnlit(true);
    // The comparison only tells the two streaks apart: the one at -1.6 is 0.5 wide, the one at
    // -0.9 is 0.22. They float 0.05 before the middle of the pane, clear of its face at 0.03, so
    // the surfaces don't fight.
    for (float x : {-1.6f, -0.9f})
        kit.Part("Sheen", Primitives::Quad(x < -1 ? 0.5f : 0.22f, height * 0.55f), sheen,
                 {x, middle + height * 0.12f, kGlass - 0.05f}, Quat::Euler(0, 0, -18));
    auto stile = Primitives::RoundedBox({0.32f, height + 0.3f, 0.2f}, 0.08f);
    auto bar = Primitives::RoundedBox({kInner + 0.3f, 0.32f, 0.2f}, 0.08f);
    for (float x : {-1.0f, 1.0f})
        kit.Part("Door Stile", stile, frame, {x * kInner * 0.5f, middle, kGlass - 0.1f});
    for (float y : {bottom, top}) kit.Part("Door Rail", bar, frame, {0, y, kGlass - 0.1f});
    kit.Part("Door Knob", Primitives::Sphere(0.18f, 10, 16), brass,
             {kInner * 0.5f - 0.35f, middle, kGlass - 0.35f});
}

}  // namespace

// The number of pieces should not exceed count, as every piece asks Slot for its place in a layout
// made for count slots.
void DisplayCabinet::Build(FurnitureKit& kit, int count, int pieces) {
    const int rows = Rows(count);
    const float top = InnerTop(count);
    MaterialPtr paint = FurnitureKit::Paint("Cabinet", Color::Hex(0xf7efe4), 0.35f);
    MaterialPtr inside = FurnitureKit::Paint("Cabinet Inside", Color::Hex(0xaecdea), 0.1f);
    // A faint glow of its own keeps the back wall from going dark behind the pieces.
    inside->SetEmission(0.15f);
    MaterialPtr brass = FurnitureKit::Paint("Brass", Color::Hex(0xe3b55a), 0.85f);
    MaterialPtr stand = FurnitureKit::Paint("Stand", Color::Hex(0xd9b28a), 0.3f);

    const float height = top - kBase;
    kit.Part("Back", Primitives::Box({kInner, height, kBack}), inside,
             {0, kBase + height * 0.5f, -kBack * 0.5f});
    // The sides run from the feet past the plinth to the top, with 0.1 extra at either end that
    // disappears into the neighbouring parts.
    for (float x : {-1.0f, 1.0f})
        kit.Part("Side", Primitives::RoundedBox({kSide, height + kPlinth + 0.2f, kDepth}, 0.1f), paint,
                 {x * (kInner + kSide) * 0.5f, kFeet + (height + kPlinth) * 0.5f, -kDepth * 0.5f});
    kit.Part("Crown", Primitives::RoundedBox({kWidth + 0.5f, 0.55f, kDepth + 0.45f}, 0.15f), paint,
             {0, top + 0.27f, -kDepth * 0.5f - 0.1f});
    kit.Part("Plinth", Primitives::RoundedBox({kWidth, kPlinth, kDepth}, 0.12f), paint,
             {0, kFeet + kPlinth * 0.5f, -kDepth * 0.5f});
    for (float x : {-1.0f, 1.0f}) {
        kit.Part("Drawer", Primitives::RoundedBox({kInner * 0.5f - 0.35f, kPlinth - 0.55f, 0.15f}, 0.1f),
                 paint, {x * kInner * 0.25f, kFeet + kPlinth * 0.5f, -kDepth - 0.05f});
        kit.Part("Drawer Knob", Primitives::Sphere(0.16f, 10, 16), brass,
                 {x * kInner * 0.25f, kFeet + kPlinth * 0.5f, -kDepth - 0.25f});
    }
    // The profile rises from the floor, y = 0, to kFeet, widening from 0.25 to 0.4, so the feet
    // are placed at height zero and not by their middle.
    auto foot = Primitives::Lathe({{0, 0}, {0.25f, 0}, {0.25f, 0}, {0.4f, kFeet}, {0, kFeet}}, 16);
    for (float x : {-1.0f, 1.0f})
        for (float z : {-0.4f, -kDepth + 0.4f})
            kit.Part("Foot", foot, paint, {x * (kWidth * 0.5f - 0.45f), 0, z});

    auto shelf = Primitives::RoundedBox({kInner, kShelf, kDepth - 0.4f}, 0.05f);
    // One board fewer than there are rows, since the bottom row has the plinth beneath it. Half
    // the thickness comes off because ShelfTop is the upper face and a part is placed by its
    // middle.
    for (int r = 0; r < rows - 1; ++r)
        kit.Part("Shelf", shelf, paint, {0, ShelfTop(r, count) - kShelf * 0.5f, -kDepth * 0.5f - 0.1f});

    auto easel = Primitives::RoundedBox({0.7f, 1.5f, 0.1f}, 0.04f);
    for (int i = 0; i < pieces; ++i) {
        const FurniturePose p = Slot(i, count);
        // The stand sits 0.55 behind the piece and tilts the other way, so its top comes forward
        // to meet the leaning back. Empty slots get none.
        kit.Part("Stand", easel, stand, p.position + Vec3{0, -0.35f, 0.55f}, Quat::Euler(-22, 0, 0));
    }
    BuildDoor(kit, kBase, top, paint, brass);
}

FurniturePose DisplayCabinet::Slot(int index, int count) {
    const SlotRows::Cell cell = SlotRows(count, kColumns, kMinRows).At(index);
    // The bottom edge rests on the shelf, the top leans back.
    const float rise = std::cos(kLean * kDeg2Rad) + 0.05f;
    return {{cell.column * kPitchX, ShelfTop(cell.row, count) + rise, kPieceZ}, Quat::Euler(kLean, 0, 0)};
}

// The point is in the middle of the shelf's depth, 0.1 in front of where Slot puts a piece, and it
// ignores the lean.
FurnitureSurface DisplayCabinet::Surface(int index, int count) {
    const SlotRows::Cell cell = SlotRows(count, kColumns, kMinRows).At(index);
    return {{cell.column * kPitchX, ShelfTop(cell.row, count), -kDepth * 0.5f - 0.1f}, Vec3::Up()};
}

OverviewPose DisplayCabinet::Overview(int count) {
    return FurnitureKit::Frame({-kWidth * 0.5f - 0.3f, 0, -kDepth - 0.6f},
                               {kWidth * 0.5f + 0.3f, InnerTop(count) + 0.6f, 0}, 5, 40);
}

}  // namespace Pegloom
