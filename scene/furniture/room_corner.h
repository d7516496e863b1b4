#pragma once
#include "scene/furniture/furniture_kit.h"

namespace Pegloom {

// A cosy corner of a room within the room: two sage papered walls meeting, a rug on the floor, a sofa with
// cushions, a floor lamp and a plant. The pieces hang above the sofa as framed pictures, a gallery wall.
class RoomCorner {
public:
    static constexpr int kColumns = 4;
    static constexpr int kMinRows = 3;
    static constexpr float kPitch = 2.95f;

    // Laid out for `count` slots; the first `pieces` of them hold finished pieces and get their own parts.
    static void Build(FurnitureKit& kit, int count, int pieces);
    static FurniturePose Slot(int index, int count);
    static FurnitureSurface Surface(int index, int count);
    static OverviewPose Overview(int count);
};

}  // namespace Pegloom
