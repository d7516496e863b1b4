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

    static void Build(FurnitureKit& kit, int count);
    static FurniturePose Slot(int index, int count);
    static OverviewPose Overview(int count);
};

}  // namespace Pegloom
