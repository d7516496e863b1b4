#pragma once
#include <optional>
#include <string_view>

namespace Pegloom::Common {

// The collection a finished piece or a decor item belongs to.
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

// The enumerator's own name, as content writes it ("HookHolder").
std::string_view CollectionTypeName(CollectionType type);
std::optional<CollectionType> ParseCollectionType(std::string_view name);

}  // namespace Pegloom::Common
