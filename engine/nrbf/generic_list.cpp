/*
 * Builds and reads class nodes laid out as .NET lists, finding the members by name rather than by
 * position. AddLayout makes the description, New fills an instance of it, and Read checks a node
 * before giving a view that points at the graph's own array instead of copying it.
 */
#include "engine/nrbf/generic_list.h"

namespace Loom::Nrbf {

std::string GenericList::TypeName(std::string_view elementQualifiedName) {
    std::string name = "System.Collections.Generic.List`1[[";
    name += elementQualifiedName;
    name += "]]";
    return name;
}

const ClassLayout* GenericList::AddLayout(Graph& graph, std::string_view elementQualifiedName,
                                          const TypeInfo& itemsType) {
    // The library stays null, which marks the list as a system class.
    ClassLayout layout;
    layout.name = TypeName(elementQualifiedName);
    layout.members = {{"_items", itemsType},
                      {"_size", TypeInfo::Primitive(PrimitiveType::Int32)},
                      {"_version", TypeInfo::Primitive(PrimitiveType::Int32)}};
    return graph.AddLayout(std::move(layout));
}

ClassNode* GenericList::New(Graph& graph, const ClassLayout* layout, ArrayNode* items, std::int32_t size,
                            std::optional<std::int32_t> version) {
    ClassNode* list = graph.NewClass(layout);
    list->Set("_items", Value::Of(items));
    list->Set("_size", Value::Int32(size));
    list->Set("_version", Value::Int32(version.value_or(size)));
    return list;
}

std::optional<GenericList::View> GenericList::Read(const ClassNode& list, std::string* error) {
    auto fail = [error, &list](const std::string& why) -> std::optional<View> {
        if (error) *error = list.TypeName() + ": " + why;
        return std::nullopt;
    };
    const Value* items = list.Find("_items");
    const Value* size = list.Find("_size");
    if (!items || !size || !list.Find("_version"))
        return fail("not a list: _items, _size or _version is missing");
    std::optional<std::int32_t> count = size->AsInt32();
    if (!count) return fail("_size is not an Int32");
    View view;
    view.size = *count;
    if (items->IsNull()) {
        // Without an array only size 0 is accepted, and the view's items stay null, so its entries
        // must not be indexed.
        if (*count != 0) return fail("_size is " + std::to_string(*count) + " but there is no _items array");
        return view;
    }
    view.items = items->AsArray();
    // The rank is tested first because a lower bound can be read only when there is a dimension.
    if (!view.items || view.items->Rank() != 1 || view.items->lowerBounds[0] != 0)
        return fail("_items is not a zero-based one-dimensional array");
    // A full list is valid: with an array of length 4, sizes 0 to 4 pass, while 5 and -1 fail.
    if (*count < 0 || *count > view.items->lengths[0])
        return fail("_size " + std::to_string(*count) + " lies outside _items of length " +
                    std::to_string(view.items->lengths[0]));
    return view;
}

}  // namespace Loom::Nrbf
