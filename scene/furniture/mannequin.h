#pragma once
#include "scene/furniture/furniture_kit.h"

namespace Pegloom {

// A dress form: a soft fabric torso on a turned wooden stand, a ribbon at the waist. The pieces are badges
// pinned to its front, each turned with the curve of the body.
class Mannequin {
public:
    static constexpr int kColumns = 3;
    static constexpr int kMinRows = 4;
    static constexpr float kPitchX = 2.35f;
    static constexpr float kPitchY = 2.45f;

    // Laid out for `count` slots; the first `pieces` of them hold finished pieces and get their own parts.
    static void Build(FurnitureKit& kit, int count, int pieces);
    static FurniturePose Slot(int index, int count);
    static FurnitureSurface Surface(int index, int count);
    static OverviewPose Overview(int count);
};

}  // namespace Pegloom
