/*
 * Maps slot names to slots once at creation and answers lookups from that map, so a slot renamed
 * later is still found under its old name.
 */
#include "services/craft_collection.h"

#include <string>
#include <vector>

namespace Pegloom {

void CraftCollection::OnCreate() {
    // emplace keeps entries that already exist, so the map must start empty.
    _itemPositions.clear();
    std::vector<CraftItemPosition*> slots;
    gameObject().GetComponentsInChildren(slots, true);
    for (CraftItemPosition* slot : slots) {
        const std::string& name = slot->gameObject().Name();
        // Names must be unique within a collection; the first slot keeps the name.
        if (!_itemPositions.emplace(name, Ref<CraftItemPosition>(slot)).second)
            LogLine("CraftCollection " + gameObject().Name() + ": second slot named " + name + " ignored");
    }
}

CraftItemPosition* CraftCollection::GetItemPosition(std::string_view itemName) const {
    auto it = _itemPositions.find(std::string(itemName));
    // An entry whose slot no longer exists counts as missing.
    if (it != _itemPositions.end() && it->second) return it->second.Get();
    LogLine("CraftCollection " + gameObject().Name() + ": no slot named " + std::string(itemName));
    return nullptr;
}

}  // namespace Pegloom
