#pragma once
#include "scene/furniture/furniture_kit.h"

namespace Pegloom {

// A hallway hook board: a honey wooden board on the wall with rails of brass hooks, a little shelf on top
// with a plant, a bench below. The pieces hang from the hooks on twine.
class HookHolder {
public:
    static constexpr int kColumns = 3;
    static constexpr int kMinRows = 4;
    static constexpr float kPitchX = 2.75f;
    static constexpr float kRowPitch = 3.25f;

    // Laid out for `count` slots; the first `pieces` of them hold finished pieces and get their own parts.
    static void Build(FurnitureKit& kit, int count, int pieces);
    static FurniturePose Slot(int index, int count);
    static FurnitureSurface Surface(int index, int count);
    static OverviewPose Overview(int count);
};

}  // namespace Pegloom
