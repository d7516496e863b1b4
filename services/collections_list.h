#pragma once
#include <array>
#include <vector>

#include "levels/collection_type.h"
#include "platform/scene.h"
#include "services/craft_collection.h"

namespace Pegloom {

// The collections in the order the player scrolls through them, and by type.
class CollectionsList : public ComponentOf<CollectionsList> {
public:
    CollectionsList() = default;
    explicit CollectionsList(std::vector<Ref<CraftCollection>> collections)
        : _collections(std::move(collections)) {}

    int CollectionsCount() const { return static_cast<int>(_collections.size()); }
    // Null (and a log line) for an index outside the scroll order or a type without a collection.
    CraftCollection* GetCollection(int index) const;
    CraftCollection* GetCollection(Common::CollectionType collectionType) const;
    // -1 when no collection has that type.
    int GetCollectionIndex(Common::CollectionType collectionType) const;

    void OnCreate() override;
    void Remap(const CloneMap& map) override;

private:
    std::vector<Ref<CraftCollection>> _collections;
    // Slot t holds the collection of type t. One slot per type, not per collection: a list that lacks
    // some types (Room, Fridge, Mannequin) must still index Room.
    std::array<Ref<CraftCollection>, Common::kCollectionTypeCount> _sortedCollections;
};

}  // namespace Pegloom
