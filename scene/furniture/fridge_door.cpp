/*
 * Builds a fridge with a freezer on top and tells where magnets sit on its main door, with its
 * back at z = 0 and its front towards negative z. The slot count sets the rows and these set the
 * height of the main door; the freezer, handles and shopping list ride up on it unchanged.
 * HeightsFor is the one source for these heights, so building and placing fit together as long as
 * both get the same count.
 */
#include "scene/furniture/fridge_door.h"

#include "scene/furniture/slot_rows.h"

namespace Pegloom {

namespace {

constexpr float kWidth = FridgeDoor::kColumns * FridgeDoor::kPitch + 1.6f;
constexpr float kFeet = 0.45f, kMargin = 0.5f, kGap = 0.12f, kFreezer = 3.3f;
constexpr float kDepth = 5.2f, kDoor = 0.45f;
// The outer face of both doors, -5.65. Things fixed to the front subtract from it to come towards
// the viewer.
constexpr float kFront = -(kDepth + kDoor);
// The magnets keep clear of the handles on the right.
constexpr float kGridShift = -0.35f;
// The handles stand 0.7 in from the right edge, which is why the grid moves left and not right.
constexpr float kHandleX = kWidth * 0.5f - 0.7f;

struct Heights {
    float mainTop, top;
};

// The main door holds the rows with a margin above and below, starting at the feet. The gap and
// the freezer then add a fixed 3.42, whatever the number of rows.
Heights HeightsFor(int count) {
    const float rows = static_cast<float>(SlotRows(count, FridgeDoor::kColumns, FridgeDoor::kMinRows).Rows());
    const float mainTop = kFeet + rows * FridgeDoor::kPitch + 2 * kMargin;
    return {mainTop, mainTop + kGap + kFreezer};
}

void BuildHandle(FurnitureKit& kit, const MaterialPtr& chrome, float centreY, float length) {
    auto bar = Primitives::RoundedBox({0.3f, length, 0.3f}, 0.14f);
    kit.Part("Handle", bar, chrome, {kHandleX, centreY, kFront - 0.45f});
    auto post = Primitives::RoundedBox({0.2f, 0.22f, 0.4f}, 0.08f);
    // A post near each end, 0.25 in from the tip, reaches from the door's face into the back of
    // the bar. For a length of 2.8 they are 1.15 above and below the centre.
    for (float end : {-1.0f, 1.0f})
        kit.Part("Handle Post", post, chrome,
                 {kHandleX, centreY + end * (length * 0.5f - 0.25f), kFront - 0.2f});
}

}  // namespace

// The number of finished pieces isn't used: a magnet needs no part of its own on the fridge.
void FridgeDoor::Build(FurnitureKit& kit, int count, int /*pieces*/) {
    const Heights h = HeightsFor(count);
    MaterialPtr body = FurnitureKit::Paint("Fridge", Color::Hex(0xbfe5d6), 0.45f);
    MaterialPtr door = FurnitureKit::Paint("Fridge Door", Color::Hex(0xcdeee1), 0.5f);
    MaterialPtr chrome = FurnitureKit::Paint("Chrome", Color::Hex(0xe8edf0), 0.9f);
    MaterialPtr shadow = FurnitureKit::Paint("Fridge Seal", Color::Hex(0x6f8f86), 0.1f);

    // The body is 5.2 deep and ends where the doors begin; being 0.1 narrower, it stays just
    // inside their edges.
    kit.Part("Body", Primitives::RoundedBox({kWidth - 0.1f, h.top - kFeet, kDepth}, 0.4f), body,
             {0, (h.top + kFeet) * 0.5f, -kDepth * 0.5f});
    kit.Part("Kick Plate", Primitives::RoundedBox({kWidth - 0.8f, kFeet + 0.1f, kDepth - 0.6f}, 0.1f), shadow,
             {0, kFeet * 0.5f, -kDepth * 0.5f - 0.2f});
    const float mainHeight = h.mainTop - kFeet;
    kit.Part("Main Door", Primitives::RoundedBox({kWidth, mainHeight, kDoor}, 0.32f), door,
             {0, kFeet + mainHeight * 0.5f, kFront + kDoor * 0.5f});
    kit.Part("Freezer Door", Primitives::RoundedBox({kWidth, kFreezer, kDoor}, 0.32f), door,
             {0, h.mainTop + kGap + kFreezer * 0.5f, kFront + kDoor * 0.5f});
    // This dark strip is 0.1 taller than the gap and lies 0.05 behind the door faces, so it tucks
    // behind both doors and only the seam shows. Without it the pale body would be seen there.
    kit.Part("Door Gap", Primitives::Box({kWidth - 0.3f, kGap + 0.1f, 0.3f}), shadow,
             {0, h.mainTop + kGap * 0.5f, kFront + 0.2f});
    // Both handles are measured from the top of the main door, so they stay on either side of the
    // seam however tall the fridge gets.
    BuildHandle(kit, chrome, h.mainTop - 2.0f, 2.8f);
    BuildHandle(kit, chrome, h.mainTop + kGap + 1.2f, 1.6f);
    kit.Part("Badge", Primitives::RoundedBox({1.7f, 0.42f, 0.1f}, 0.2f), chrome,
             {kGridShift, h.top - 0.75f, kFront - 0.05f});

    // A shopping list under a round magnet: nothing says fridge door more plainly.
    GameObject& note =
        kit.Group("Shopping List", {-kWidth * 0.5f + 1.5f, h.mainTop + kGap + 1.6f, kFront - 0.03f},
                  Quat::Euler(0, 0, 4));
    kit.Part("Paper", Primitives::Box({1.5f, 2.1f, 0.03f}),
             FurnitureKit::Paint("Paper", Color::Hex(0xfffdf6), 0.05f), {}, Quat::Identity(),
             &note.transform());
    MaterialPtr ink = FurnitureKit::Paint("Ink", Color::Hex(0x9db4d8), 0.05f);
    for (int line = 0; line < 4; ++line)
        kit.Part("Line", Primitives::Box({1.0f - 0.12f * static_cast<float>(line % 2), 0.07f, 0.02f}), ink,
                 {-0.1f, 0.45f - 0.38f * static_cast<float>(line), -0.03f}, Quat::Identity(),
                 &note.transform());
    auto magnet = Primitives::RoundedCylinder(0.3f, 0.18f, 0.07f, 20, 2);
    kit.Part("Magnet", magnet, FurnitureKit::Paint("Red Magnet", Color::Hex(0xf26b6b), 0.6f),
             {0, 0.9f, -0.1f}, Quat::Euler(90, 0, 0), &note.transform());
}

// Row 0 is at the top, half a pitch below the margin, and later rows go down. The tilt cycles
// through seven values from -3.3 to 3.3 degrees and depends on the index alone: 0 gives -3.3, 1
// gives 2.2, 2 hangs straight. A piece therefore keeps its tilt when the count changes.
FurniturePose FridgeDoor::Slot(int index, int count) {
    const SlotRows rows(count, kColumns, kMinRows);
    const SlotRows::Cell cell = rows.At(index);
    const float top = HeightsFor(count).mainTop - kMargin - kPitch * 0.5f;
    // A magnet is never put on quite straight.
    const float tilt = static_cast<float>((index * 5) % 7 - 3) * 1.1f;
    return {{kGridShift + cell.column * kPitch, top - static_cast<float>(cell.row) * kPitch, kFront - 0.18f},
            Quat::Euler(0, 0, tilt)};
}

// The spot on the door right behind the piece: Slot's x and y, moved back 0.18 onto the face, with
// the normal pointing out at the viewer.
FurnitureSurface FridgeDoor::Surface(int index, int count) {
    const Vec3 at = Slot(index, count).position;
    return {{at.x, at.y, kFront}, Vec3::Back()};
}

OverviewPose FridgeDoor::Overview(int count) {
    // The near side of the box is 0.7 before the doors, which takes in the handles at 0.6.
    return FurnitureKit::Frame({-kWidth * 0.5f, 0, kFront - 0.7f}, {kWidth * 0.5f, HeightsFor(count).top, 0},
                               6, 40);
}

}  // namespace Pegloom
