#include "scene/collection_furniture.h"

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
    void (*build)(FurnitureKit&, int);
    FurniturePose (*slot)(int, int);
    OverviewPose (*overview)(int);
};

template <class T>
constexpr Kind KindOf() {
    return {&T::Build, &T::Slot, &T::Overview};
}

const Kind& KindFor(CollectionType type) {
    static constexpr Kind kinds[Common::kCollectionTypeCount] = {
        KindOf<FridgeDoor>(),   KindOf<Mannequin>(), KindOf<HookHolder>(), KindOf<DisplayCabinet>(),
        KindOf<AssemblyDesk>(), KindOf<TeaTable>(),  KindOf<RoomCorner>(),
    };
    return kinds[static_cast<int>(type)];
}

}  // namespace

GameObject& CollectionFurniture::Build(Scene& scene, Transform& parent, CollectionType type, int slotCount) {
    GameObject& root = scene.CreateObject("Furniture", &parent);
    FurnitureKit kit(scene, root.transform());
    KindFor(type).build(kit, slotCount);
    return root;
}

FurniturePose CollectionFurniture::Slot(CollectionType type, int index, int slotCount) {
    return KindFor(type).slot(index, slotCount);
}

OverviewPose CollectionFurniture::Overview(CollectionType type, int slotCount) {
    return KindFor(type).overview(slotCount);
}

}  // namespace Pegloom
