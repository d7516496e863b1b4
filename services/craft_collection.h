#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "levels/collection_type.h"
#include "platform/scene.h"
#include "platform/virtual_cameras.h"
#include "services/craft_item_position.h"

namespace Pegloom {

// One themed collection: its overview camera and its slots by item name. The slots are indexed once, when
// the component is created, from this object and all its descendants, inactive ones included; add the
// component after the slots (or build the collection as a template and spawn it).
class CraftCollection : public ComponentOf<CraftCollection> {
public:
    CraftCollection() = default;
    CraftCollection(Common::CollectionType collection, VirtualCamera* mainCollectionCamera)
        : _collection(collection), _mainCollectionCamera(mainCollectionCamera) {}

    Common::CollectionType Collection() const { return _collection; }
    VirtualCamera* MainCollectionCamera() const { return _mainCollectionCamera.Get(); }
    // Exact, case-sensitive name; null (and a log line) when the collection has no such slot.
    CraftItemPosition* GetItemPosition(std::string_view itemName) const;

    void OnCreate() override;
    void Remap(const CloneMap& map) override { map.Remap(_mainCollectionCamera); }

private:
    Common::CollectionType _collection = Common::CollectionType::Fridge;
    Ref<VirtualCamera> _mainCollectionCamera;
    std::unordered_map<std::string, Ref<CraftItemPosition>> _itemPositions;
};

}  // namespace Pegloom
