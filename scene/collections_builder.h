#pragma once
#include <string>
#include <vector>

#include "levels/level_content.h"
#include "platform/scene.h"
#include "services/collections_list.h"

namespace Pegloom {

// The seven collections as plain boards in a row away from the pegboard, one per collection type, each with
// its overview camera and a slot (a close-up camera and a placeholder facing the viewer) for every level of
// its type, in play order, bonus levels after, and below them, on shelves, one for every decor item of its
// type in catalogue order. Their dressing (a fridge door, a mannequin...) comes later; the layout, names
// and cameras are what the screens rely on.
class CollectionsBuilder {
public:
    static constexpr float kFirstX = 40;
    // The boards stand on the table of the scene's backdrop, whose top is here.
    static constexpr float kStandY = -0.4f;
    static constexpr float kSpacing = 24;
    static constexpr float kSlotPitch = 1.6f;
    static constexpr int kSlotsPerRow = 4;
    // Decor stands this far in front of the board, on a shelf, so a model a unit deep clears it.
    static constexpr float kDecorDepth = 0.5f;
    // Between the last row of levels and the first shelf, and under the last shelf.
    static constexpr float kDecorGap = 0.3f;
    // Of the view's width on each side of a board seen whole: room for the scroll arrows.
    static constexpr float kOverviewMargin = 0.08f;

    // The names of a collection's slots.
    struct Items {
        std::vector<std::string> levels;
        std::vector<std::string> decor;
    };

    static CollectionsList& Build(Scene& scene, const Levels::LevelContent& content);

private:
    static CraftCollection& BuildCollection(Scene& scene, Common::CollectionType type, const Items& items,
                                            Transform& parent);
    static VirtualCamera& BuildOverview(Scene& scene, Transform& collection, Vec2 board);
    // `eye`: where its close-up camera is, from the slot.
    static void BuildSlot(Scene& scene, const std::string& name, Vec3 local, Vec3 eye, Transform& collection);
};

}  // namespace Pegloom
