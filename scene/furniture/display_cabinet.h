#pragma once
#include "scene/furniture/furniture_kit.h"

namespace Pegloom {

// A glass-fronted display cabinet: cream painted wood, a softly lit powder-blue inside, a shelf for every
// row, drawers in its plinth. The pieces stand on the shelves against little stands, behind the glass.
class DisplayCabinet {
public:
    static constexpr int kColumns = 3;
    static constexpr int kMinRows = 4;
    static constexpr float kPitchX = 2.65f;
    static constexpr float kShelfPitch = 3.05f;

    // Laid out for `count` slots; the first `pieces` of them hold finished pieces and get their own parts.
    static void Build(FurnitureKit& kit, int count, int pieces);
    static FurniturePose Slot(int index, int count);
    static FurnitureSurface Surface(int index, int count);
    static OverviewPose Overview(int count);
};

}  // namespace Pegloom
