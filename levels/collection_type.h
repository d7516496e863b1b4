#pragma once

namespace Pegloom {

// Which collection an item belongs to; the values are stored in content and profiles.
enum class CollectionType : int {
    Fridge = 0,
    Mannequin = 1,
    HookHolder = 2,
    Display = 3,
    AssemblyDesk = 4,
    TeaTable = 5,
    Room = 6,
};

constexpr int kCollectionTypeCount = 7;

}  // namespace Pegloom
