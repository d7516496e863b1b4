/*
 * Routes each question about a collection's furniture to the class that models its type. A
 * constant table holds a row of function pointers per type, and building, slots, surfaces and
 * overviews look up their row and forward to it. The ledge is the exception: it is the same for
 * every type and is built here.
 */
#include "scene/collection_furniture.h"

#include <algorithm>

#include "scene/furniture/assembly_desk.h"
#include "scene/furniture/display_cabinet.h"
#include "scene/furniture/fridge_door.h"
#include "scene/furniture/hook_holder.h"
#include "scene/furniture/mannequin.h"
#include "scene/furniture/room_corner.h"
#include "scene/furniture/tea_table.h"

namespace Pegloom {

namespace {

using Common::CollectionType;

// Each piece of furniture as the same three functions.
struct Kind {
    void (*build)(FurnitureKit&, int, int);
    FurniturePose (*slot)(int, int);
    FurnitureSurface (*surface)(int, int);
    OverviewPose (*overview)(int);
};

// Converts T's functions to plain pointers, so each must be static and match Kind's signature, or
// this fails to compile.
template <class T>
constexpr Kind KindOf() {
    return {&T::Build, &T::Slot, &T::Surface, &T::Overview};
}

const Kind& KindFor(CollectionType type) {
    // The type's value is the index, so rows must follow the enum's order: 0 gives FridgeDoor, 6
    // gives RoomCorner.
    static constexpr Kind kinds[Common::kCollectionTypeCount] = {
        KindOf<FridgeDoor>(),   KindOf<Mannequin>(), KindOf<HookHolder>(), KindOf<DisplayCabinet>(),
        KindOf<AssemblyDesk>(), KindOf<TeaTable>(),  KindOf<RoomCorner>(),
    };
    return kinds[static_cast<int>(type)];
}

}  // namespace

GameObject& CollectionFurniture::Build(Scene& scene, Transform& parent, CollectionType type, int slotCount,
                                       int pieceSlots) {
    GameObject& root = scene.CreateObject("Furniture", &parent);
    FurnitureKit kit(scene, root.transform());
    // Asking for 5 pieces in 3 slots builds 3; slotCount itself must not be negative.
    KindFor(type).build(kit, slotCount, std::clamp(pieceSlots, 0, slotCount));
    return root;
}

FurniturePose CollectionFurniture::Slot(CollectionType type, int index, int slotCount) {
    return KindFor(type).slot(index, slotCount);
}

FurnitureSurface CollectionFurniture::Surface(CollectionType type, int index, int slotCount) {
    return KindFor(type).surface(index, slotCount);
}

void CollectionFurniture::BuildLedge(Scene& scene, Transform& furniture, const FurnitureSurface& surface,
                                     float width, float depth) {
    constexpr float kThickness = 0.18f;
    FurnitureKit kit(scene, furniture);
    // The surface's point is the middle of the ledge's top back edge: depth 1 puts the centre 0.5
    // out along the normal and 0.09 down.
    const Vec3 middle = surface.point + surface.normal * (depth * 0.5f) + Vec3{0, -kThickness * 0.5f, 0};
    kit.Part("Ledge", Primitives::RoundedBox({width, kThickness, depth}, 0.06f),
             FurnitureKit::Paint("Ledge", Color::Hex(0xf3e3cf), 0.35f), middle,
             Quat::LookRotation(-surface.normal));
}

OverviewPose CollectionFurniture::Overview(CollectionType type, int slotCount) {
    return KindFor(type).overview(slotCount);
}

}  // namespace Pegloom
