/*
 * Keeps two views of the same collections: the scroll-ordered list it was built with, and one slot
 * per type that OnCreate fills from that list. Lookups by index read the list and lookups by type
 * read the slots, so the latter find nothing before OnCreate has run.
 */
#include "services/collections_list.h"

#include <string>

namespace Pegloom {

namespace {
// Guards the casts to an array index: a value outside the enum's range would read or write past
// the slots.
bool Known(Common::CollectionType type) {
    int v = static_cast<int>(type);
    return v >= 0 && v < Common::kCollectionTypeCount;
}
}  // namespace

void CollectionsList::OnCreate() {
    _sortedCollections = {};
    for (const Ref<CraftCollection>& c : _collections) {
        if (!c) continue;
        if (!Known(c->Collection())) {
            LogLine("CollectionsList: collection " + c->gameObject().Name() + " has an unknown type " +
                    std::to_string(static_cast<int>(c->Collection())));
            continue;
        }
        // A later collection of the same type replaces an earlier one.
        _sortedCollections[static_cast<std::size_t>(c->Collection())] = c;
    }
}

void CollectionsList::Remap(const CloneMap& map) {
    // The by-type slots are not remapped, since OnCreate empties them and refills them from this
    // list.
    for (Ref<CraftCollection>& c : _collections) map.Remap(c);
}

CraftCollection* CollectionsList::GetCollection(int index) const {
    if (index >= 0 && index < CollectionsCount()) return _collections[static_cast<std::size_t>(index)].Get();
    LogLine("CollectionsList: no collection at index " + std::to_string(index));
    return nullptr;
}

CraftCollection* CollectionsList::GetCollection(Common::CollectionType collectionType) const {
    CraftCollection* c =
        Known(collectionType) ? _sortedCollections[static_cast<std::size_t>(collectionType)].Get() : nullptr;
    if (!c)
        LogLine("CollectionsList: no collection of type " + std::to_string(static_cast<int>(collectionType)));
    return c;
}

int CollectionsList::GetCollectionIndex(Common::CollectionType collectionType) const {
    if (!Known(collectionType)) return -1;
    CraftCollection* wanted = _sortedCollections[static_cast<std::size_t>(collectionType)].Get();
    if (!wanted) return -1;
    // With two collections of one type at 0 and 3, the slot holds the later one, so the answer is
    // 3.
    for (std::size_t i = 0; i < _collections.size(); ++i)
        if (_collections[i].Get() == wanted) return static_cast<int>(i);
    return -1;
}

}  // namespace Pegloom
