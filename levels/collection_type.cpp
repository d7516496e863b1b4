/*
 * Maps collection types to their names and back by searching one table of pairs, so its order need
 * not follow the enum.
 */
#include "levels/collection_type.h"

#include <array>
#include <utility>

namespace Pegloom::Common {

namespace {

constexpr std::array<std::pair<CollectionType, std::string_view>, 7> kNames{{
    {CollectionType::Fridge, "Fridge"},
    {CollectionType::Mannequin, "Mannequin"},
    {CollectionType::HookHolder, "HookHolder"},
    {CollectionType::Display, "Display"},
    {CollectionType::AssemblyDesk, "AssemblyDesk"},
    {CollectionType::TeaTable, "TeaTable"},
    {CollectionType::Room, "Room"},
}};

}  // namespace

// A type without an entry in the table gives an empty name.
std::string_view CollectionTypeName(CollectionType type) {
    for (const auto& [t, name] : kNames)
        if (t == type) return name;
    return {};
}

// The match is exact, including case: "Room" is found, "room" gives no value.
std::optional<CollectionType> ParseCollectionType(std::string_view name) {
    for (const auto& [t, n] : kNames)
        if (n == name) return t;
    return std::nullopt;
}

}  // namespace Pegloom::Common
