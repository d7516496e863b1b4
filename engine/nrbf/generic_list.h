#pragma once
// System.Collections.Generic.List`1 as .NET stores it: `_items`, an array as long as the list's capacity;
// `_size`, how many of its first entries are in use; `_version`, the list's change counter.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/nrbf/graph.h"

namespace Loom::Nrbf {

class GenericList {
public:
    static constexpr std::string_view kCoreLibrary =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

    // "System.Collections.Generic.List`1[[E]]" for the assembly-qualified name E of the element type.
    static std::string TypeName(std::string_view elementQualifiedName);
    // The list class; `itemsType` is how it declares `_items`: StringArray for strings, PrimitiveArray for
    // primitives, the class "T[]" of T's library for a class T.
    static const ClassLayout* AddLayout(Graph& graph, std::string_view elementQualifiedName,
                                        const TypeInfo& itemsType);
    // A list over `items` (its length is the capacity) with `size` entries in use; `version` defaults to
    // `size`, what adding that many entries to a new list leaves.
    static ClassNode* New(Graph& graph, const ClassLayout* layout, ArrayNode* items, std::int32_t size,
                          std::optional<std::int32_t> version = std::nullopt);

    struct View {
        const ArrayNode* items = nullptr;  // null only for an empty list stored without an array
        std::int32_t size = 0;
        const Value& operator[](std::size_t i) const { return items->elements[i]; }
    };
    // The entries in use; empty, with the reason in `error`, when `list` lacks the three members, `_items`
    // is not a zero-based one-dimensional array, or `_size` lies outside it.
    static std::optional<View> Read(const ClassNode& list, std::string* error = nullptr);
};

}  // namespace Loom::Nrbf
