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

    // The furniture as a child "Furniture" of `parent`, laid out for `slotCount` slots. The first
    // `pieceSlots` hold finished pieces and get the parts that hold one (a pin, a hook, a stand, a plate, a
    // frame); the rest are left bare for decor.
    static GameObject& Build(Scene& scene, Transform& parent, Common::CollectionType type, int slotCount,
                             int pieceSlots);
    static GameObject& Build(Scene& scene, Transform& parent, Common::CollectionType type, int slotCount) {
        return Build(scene, parent, type, slotCount, slotCount);
    }
    static FurniturePose Slot(Common::CollectionType type, int index, int slotCount);
    // What decor in slot `index` rests on or against.
    static FurnitureSurface Surface(Common::CollectionType type, int index, int slotCount);
    // A little shelf out from an upright `surface` for standing decor, its top at the surface's point.
    static void BuildLedge(Scene& scene, Transform& furniture, const FurnitureSurface& surface, float width,
                           float depth);
    // The overview camera that frames the whole furniture in a portrait 9:16 view.
    static OverviewPose Overview(Common::CollectionType type, int slotCount);
};

}  // namespace Pegloom
