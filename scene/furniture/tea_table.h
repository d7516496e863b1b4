#pragma once
#include "scene/furniture/furniture_kit.h"

namespace Pegloom {

// A round tea table under a lace-edged cloth, a teapot and two cups in the middle. The pieces lie on
// plates around the edge, like a table set for guests.
class TeaTable {
public:
    // The ring keeps room for this many plates, so small collections sit on the same table.
    static constexpr int kMinPlaces = 12;
    static constexpr float kPlate = 1.6f;

    // Laid out for `count` slots; the first `pieces` of them hold finished pieces and get their own parts.
    static void Build(FurnitureKit& kit, int count, int pieces);
    static FurniturePose Slot(int index, int count);
    static FurnitureSurface Surface(int index, int count);
    static OverviewPose Overview(int count);
};

}  // namespace Pegloom
