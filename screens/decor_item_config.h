#pragma once
#include <string>
#include <utility>

#include "levels/collection_type.h"
#include "platform/scene.h"

namespace Pegloom::Screens {

// One item of the decor catalogue: what the profile records once it is owned (also the name of its slot
// in its collection), its template (carrying a DecorPrefab), its price in coins and its collection.
class DecorItemConfig {
public:
    DecorItemConfig(std::string decorName, Ref<GameObject> prefab, int price,
                    Common::CollectionType collection)
        : _decorName(std::move(decorName)),
          _prefab(std::move(prefab)),
          _price(price),
          _collection(collection) {}

    const std::string& DecorName() const { return _decorName; }
    GameObject* Prefab() const { return _prefab.Get(); }
    int Price() const { return _price; }
    Common::CollectionType Collection() const { return _collection; }

private:
    std::string _decorName;
    Ref<GameObject> _prefab;
    int _price;
    Common::CollectionType _collection;
};

}  // namespace Pegloom::Screens
