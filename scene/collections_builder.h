#pragma once
#include <string>
#include <vector>

#include "levels/level_content.h"
#include "platform/scene.h"
#include "scene/furniture/furniture_pose.h"
#include "services/collections_list.h"

namespace Pegloom {

// The seven collections in a row away from the pegboard, along the wall of a warm room, one per collection
// type, each on its piece of furniture (a fridge door, a mannequin, ...), with its overview camera and a
// slot (a close-up camera and a placeholder facing the viewer) for every level of its type, in play order,
// bonus levels after, then one for every decor item of its type in catalogue order. The layout, names and
// cameras are what the screens rely on.
class CollectionsBuilder {
public:
    static constexpr float kFirstX = 40;
    static constexpr float kSpacing = 24;
    // The room's floor: just over the table of the scene's backdrop, whose top is at -0.4.
    static constexpr float kFloorY = -0.38f;
    // The furniture is made for pieces two units wide; finished models are one.
    static constexpr float kFurnitureScale = 0.5f;
    // Of the view's width on each side of a collection seen whole: room for the scroll arrows.
    static constexpr float kOverviewMargin = 0.04f;

    // The names of a collection's slots.
    struct Items {
        std::vector<std::string> levels;
        std::vector<Levels::LevelContent::DecorEntry> decor;
    };

    static CollectionsList& Build(Scene& scene, const Levels::LevelContent& content);

private:
    static CraftCollection& BuildCollection(Scene& scene, Common::CollectionType type, const Items& items,
                                            Transform& parent);
    static VirtualCamera& BuildOverview(Scene& scene, Transform& collection, const OverviewPose& pose,
                                        Vec3 lookAt);
    // Decor rests on or against the surface at its slot; the slot it builds stands where it is put.
    static FurniturePose BuildDecorSlot(Scene& scene, const Levels::LevelContent::DecorEntry& decor,
                                        const FurnitureSurface& surface, Transform& collection,
                                        Transform& furniture);
    // A finished piece lies as the furniture holds it; `hold` is the placeholder's pose in the slot.
    static void BuildSlot(Scene& scene, const std::string& name, FurniturePose pose, bool upright,
                          FurniturePose hold, Transform& collection);
};

}  // namespace Pegloom
