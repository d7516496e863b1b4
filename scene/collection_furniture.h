#pragma once
#include "levels/collection_type.h"
#include "platform/scene.h"
#include "scene/furniture/furniture_pose.h"

namespace Pegloom {

// The furniture each collection is shown on, built from primitives: a fridge door, a mannequin, a hook
// holder, a display cabinet, an assembly desk, a tea table and a room corner. Each is built for a number of
// slots (the collection's levels and decor items) and keeps its usual size up to about a dozen, growing
// past that; slot i of n and the overview camera depend only on the type and n, so the scene can place
// slots and cameras without the furniture at hand.
//
// The furniture's frame: x across, y up from the floor at 0, its back against z = 0 (where the room's wall
// is) and its front towards -z. A slot's pose turns a piece's face (-z, as finished models face) towards
// the overview camera; pieces of kPieceSize square fit their slots without touching.
class CollectionFurniture {
public:
    static constexpr float kPieceSize = 2;

    // The furniture as a child "Furniture" of `parent`.
    static GameObject& Build(Scene& scene, Transform& parent, Common::CollectionType type, int slotCount);
    static FurniturePose Slot(Common::CollectionType type, int index, int slotCount);
    // The overview camera that frames the whole furniture in a portrait 9:16 view.
    static OverviewPose Overview(Common::CollectionType type, int slotCount);
};

}  // namespace Pegloom
