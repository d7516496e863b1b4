#pragma once
#include "scene/furniture/furniture_kit.h"

namespace Pegloom {

// A retro pastel fridge: a freezer door over a tall main door, chrome handles on the right, a shopping list
// held up by a magnet. The pieces are magnets on the main door, a little askew.
class FridgeDoor {
public:
    static constexpr int kColumns = 3;
    static constexpr int kMinRows = 4;
    static constexpr float kPitch = 2.5f;

    // Laid out for `count` slots; the first `pieces` of them hold finished pieces and get their own parts.
    static void Build(FurnitureKit& kit, int count, int pieces);
    static FurniturePose Slot(int index, int count);
    static FurnitureSurface Surface(int index, int count);
    static OverviewPose Overview(int count);
};

}  // namespace Pegloom
