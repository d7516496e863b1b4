#pragma once
#include <string>
#include <vector>

#include "levels/level_content.h"
#include "platform/scene.h"
#include "services/collections_list.h"

namespace Pegloom {

// The seven collections as plain boards in a row away from the pegboard, one per collection type, each with
// its overview camera and a slot (a close-up camera and a placeholder facing the viewer) for every level of
// its type, in play order, bonus levels after. Their dressing (a fridge door, a mannequin...) comes later;
// the layout, names and cameras are what the screens rely on.
class CollectionsBuilder {
public:
    static constexpr float kFirstX = 40;
    static constexpr float kSpacing = 24;
    static constexpr float kSlotPitch = 1.6f;
    static constexpr int kSlotsPerRow = 4;

    static CollectionsList& Build(Scene& scene, const Levels::LevelContent& content);

private:
    static CraftCollection& BuildCollection(Scene& scene, Common::CollectionType type,
                                            const std::vector<std::string>& itemNames, Transform& parent);
};

}  // namespace Pegloom
