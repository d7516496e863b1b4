/*
 * Turns a profile into an object graph by walking the fields that VisitFields lists for each
 * record. Build resets the per-graph tables and starts at the root; Record, Fill, Field and List
 * then call one another down to the numbers, flags and texts. Class descriptions, element types
 * and texts are made once per graph and shared through the tables, whose pointers lead into the
 * graph being built.
 */
#include "profile/profile_graph_builder.h"

namespace Pegloom::Profile {

using Nrbf::ClassNode;
using Nrbf::Value;

void ProfileGraphBuilder::Build(const PlayerProfile& profile, Nrbf::Graph& graph) {
    graph.Clear();
    _graph = &graph;
    _library = graph.AddLibrary(ProfileTypes::kModuleName);
    // These tables still point at what the previous Build added, which the cleared graph no longer
    // holds, so they must be emptied before the first Record call.
    _records.fill(nullptr);
    _lists.fill(nullptr);
    _elementTypes[0] = graph.Intern(Nrbf::TypeInfo::String());
    // Slot 0 is the string; from 1 up, a slot number is also the ProfileType number of its element
    // class.
    for (int slot = 1; slot < Schema::kElementSlots; ++slot)
        _elementTypes[slot] = graph.Intern(Nrbf::TypeInfo::Class(
            std::string(ProfileTypes::FullName(static_cast<ProfileType>(slot))), _library));
    // The keys are views of the profile's own texts, not copies: the ones from the last call must
    // go, and the profile must not change while this one runs.
    _strings.clear();
    graph.SetRoot(Record(profile));
    _graph = nullptr;
}

template <class R>
const Nrbf::ClassLayout* ProfileGraphBuilder::LayoutOf(const R& sample) {
    // A reference into the table, so that the assignment below also stores the layout for the next
    // record of this type.
    const Nrbf::ClassLayout*& layout = _records[static_cast<std::size_t>(Schema::Record<R>::type)];
    if (layout) return layout;
    Nrbf::ClassLayout made;
    made.name = std::string(ProfileTypes::FullName(Schema::Record<R>::type));
    made.library = _library;
    // Just the names and types of the sample's fields matter here, so a default-made one does as
    // well as a real record.
    R::VisitFields(sample, [&made](const char* name, const auto& field) {
        made.members.push_back({name, MemberType(field)});
    });
    layout = _graph->AddLayout(std::move(made));
    return layout;
}

template <class R>
ClassNode* ProfileGraphBuilder::Record(const R& record) {
    ClassNode* node = _graph->NewClass(LayoutOf(record));
    node->valueType = Schema::Record<R>::valueType;
    Fill(*node, record);
    return node;
}

template <class R>
void ProfileGraphBuilder::Fill(ClassNode& node, const R& record) {
    // The layout took its members from the same VisitFields walk, so the node has one member per
    // field in the same order, and the pointer needs no bounds check. The coin callback takes up a
    // place too, as null.
    Value* member = node.members.data();
    R::VisitFields(record, [&](const char*, const auto& field) { *member++ = Field(field); });
}

template <class E>
const Nrbf::ClassLayout* ProfileGraphBuilder::ListLayout() {
    // A description is shared by all lists of one element type, whether they come from a vector or
    // a deque.
    const Nrbf::ClassLayout*& layout = _lists[Schema::ElementSlot<E>()];
    if (layout) return layout;
    // .NET declares a list's array as "T[]" of T's library; a string array has a type of its own.
    Nrbf::TypeInfo items = Nrbf::TypeInfo::StringArray();
    if constexpr (!std::is_same_v<E, std::string>)
        items = Nrbf::TypeInfo::Class(std::string(Schema::ElementName<E>()) + "[]", _library);
    layout = Nrbf::GenericList::AddLayout(*_graph, Schema::ElementQualifiedName<E>(), items);
    return layout;
}

template <class E, class Seq>
Value ProfileGraphBuilder::List(const Seq& items) {
    const Nrbf::ClassLayout* layout = ListLayout<E>();
    // The array gets exactly this length: three items give an array of 3, _size 3 and _version 3.
    // An empty list is still written as a list object with an empty array, because the reader
    // refuses null in its place.
    auto count = static_cast<std::int32_t>(items.size());
    Nrbf::ArrayNode* array = _graph->NewArray(_elementTypes[Schema::ElementSlot<E>()], count);
    std::size_t i = 0;
    if constexpr (Schema::IsValueType<E>()) {
        // Structs are made side by side, in one go.
        std::span<ClassNode> nodes = _graph->NewClasses(LayoutOf(E{}), items.size());
        for (const E& item : items) {
            ClassNode& node = nodes[i];
            node.valueType = true;
            Fill(node, item);
            array->elements[i++] = Value::Of(&node);
        }
    } else {
        for (const E& item : items) array->elements[i++] = ElementValue(item);
    }
    // The list layouts are GenericList's: _items, _size, _version in that order.
    ClassNode* list = _graph->NewClass(layout);
    list->members[0] = Value::Of(array);
    list->members[1] = Value::Int32(count);
    list->members[2] = Value::Int32(count);  // the change counter of a list filled by that many adds
    return Value::Of(list);
}

template <class E>
Value ProfileGraphBuilder::ElementValue(const E& item) {
    if constexpr (std::is_same_v<E, std::string>)
        return Field(item);
    else
        return Value::Of(Record(item));
}

Value ProfileGraphBuilder::Field(const std::string& text) {
    if (text.empty()) return {};  // no name is stored as null
    // One lookup both finds and reserves the entry. A name used three times makes one string node
    // with three references to it.
    auto [it, added] = _strings.try_emplace(text, nullptr);
    if (added) it->second = _graph->NewString(text);
    return Value::Of(it->second);
}

}  // namespace Pegloom::Profile
