#pragma once
#include "scene/furniture/furniture_kit.h"

namespace Pegloom {

// A crafting desk against the wall: a green cutting mat where the pieces lie, and at the back a desk lamp,
// a jar of loose beads, a cup of pencils and a small pegboard leaning on the wall; a drawer unit below.
class AssemblyDesk {
public:
    static constexpr int kColumns = 4;
    static constexpr int kMinRows = 3;
    static constexpr float kPitch = 2.7f;

    // Laid out for `count` slots; the first `pieces` of them hold finished pieces and get their own parts.
    static void Build(FurnitureKit& kit, int count, int pieces);
    static FurniturePose Slot(int index, int count);
    static FurnitureSurface Surface(int index, int count);
    static OverviewPose Overview(int count);
};

}  // namespace Pegloom
