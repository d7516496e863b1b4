/*
 * Copies an object graph into a profile, checking the type of each value it takes. Read starts at
 * the root record; ReadMembers pairs fields with stored members and hands them to the ReadField
 * overloads, which go through ReadList and ReadElement back to further records. FactsOf remembers
 * what a class description is, so names are compared once per description and not once per object.
 * A fault makes the methods return false up to Read, and the callers on the way put their place in
 * front of the message in _error.
 */
#include "profile/profile_graph_reader.h"

#include <type_traits>
#include <utility>

namespace Pegloom::Profile {

using Nrbf::ClassNode;
using Nrbf::Value;

namespace {

// Words for error messages. The order counts: what is neither null, primitive, class instance nor
// array must be a string.
std::string Describe(const Value& value) {
    if (value.IsNull()) return "null";
    if (value.IsPrimitive()) return "a primitive " + std::string(Loom::Nrbf::Name(value.Type()));
    if (const ClassNode* c = value.AsClass()) return "an instance of " + c->TypeName();
    return value.AsArray() ? "an array" : "a string";
}

// An empty entry to be filled in place; LevelResult is built through its string constructor.
template <class E>
E Blank() {
    if constexpr (std::is_same_v<E, LevelResult>)
        return LevelResult(std::string());
    else
        return E{};
}

// The element slot of "System.Collections.Generic.List`1[[T, library]]" for the element types the
// profile knows, by T's full name alone; -1 for anything else.
int ListElementSlot(std::string_view name) {
    if (!name.starts_with(Schema::kListPrefix) || !name.ends_with("]]")) return -1;
    std::string_view element = name.substr(Schema::kListPrefix.size());
    // The name ends at the first comma, or before the closing "]]" when no library follows: "A.B,
    // Lib]]" and "A.B]]" both give "A.B". The library's name and version therefore play no part in
    // the match.
    element = element.substr(0, std::min(element.find(','), element.size() - 2));
    if (element == Schema::kStringType) return 0;
    for (int slot = 1; slot < Schema::kElementSlots; ++slot)
        if (element == ProfileTypes::FullName(static_cast<ProfileType>(slot))) return slot;
    return -1;
}

}  // namespace

bool ProfileGraphReader::Read(const Nrbf::Graph& graph, std::uint64_t memoryBudget, PlayerProfile& profile,
                              std::string& error) {
    // Facts belong to one graph's layout numbers, so those of an earlier read are dropped. The
    // table gets its full size here and does not grow later, which keeps the references from
    // FactsOf valid.
    _facts.assign(graph.LayoutCount(), Facts{});
    _budget = memoryBudget;
    _used = 0;
    _error.clear();
    Value root = Value::Of(graph.Root());
    // A graph without a root object also ends up in the failure branch, since there is no class
    // instance to look at.
    const ClassNode* node = root.AsClass();
    bool ok = node && FactsOf(*node->layout).record == ProfileType::PlayerProfile
                  ? ReadRecord(root, profile)
                  : Fail("the root object is " + Describe(root) + ", not a Pegloom.Profile.PlayerProfile");
    if (!ok) error = _error;
    return ok;
}

ProfileGraphReader::Facts& ProfileGraphReader::FactsOf(const Nrbf::ClassLayout& layout) {
    Facts& facts = _facts[layout.index];
    if (facts.known) return facts;
    facts.known = true;
    // System classes carry no library record: they live in the standard library.
    std::string_view library = layout.library ? std::string_view(layout.library->name)
                                              : std::string_view(Nrbf::GenericList::kCoreLibrary);
    // The binder has the first word; when it is not set or offers nothing, the stored names
    // decide.
    if (_binder) facts.record = _binder(library, layout.name);
    if (!facts.record) facts.record = ProfileTypes::Find(layout.name + ", " + std::string(library));
    // A class is tried as a list only after it has failed to match a record. If its element class
    // is unknown, listOf stays -1, which equals no element slot, so ReadList refuses it.
    if (!facts.record && layout.IndexOf("_items") >= 0 && layout.IndexOf("_size") >= 0 &&
        layout.IndexOf("_version") >= 0) {
        facts.listOf = ListElementSlot(layout.name);
        facts.listItems = layout.IndexOf("_items");
        facts.listSize = layout.IndexOf("_size");
    }
    return facts;
}

// The entries in use of a well-formed list, by the member positions of its description; nothing when
// anything is amiss, for GenericList::Read to say what.
std::optional<Nrbf::GenericList::View> ProfileGraphReader::ListView(const ClassNode& list, int items,
                                                                    int size) {
    if (items < 0 || size < 0) return std::nullopt;
    std::optional<std::int32_t> count = list.members[static_cast<std::size_t>(size)].AsInt32();
    auto* array = static_cast<const Nrbf::ArrayNode*>(
        list.members[static_cast<std::size_t>(items)].AsNode(Nrbf::NodeKind::Array));
    // The array may be longer than the count, as a list's spare capacity is: 3 entries in an array
    // of 4 pass, 5 in an array of 4 do not.
    if (!count || !array || array->Rank() != 1 || array->lowerBounds[0] != 0 || *count < 0 ||
        *count > array->lengths[0])
        return std::nullopt;
    return Nrbf::GenericList::View{array, *count};
}

bool ProfileGraphReader::Fail(std::string reason) {
    _error = std::move(reason);
    return false;
}

bool ProfileGraphReader::Charge(std::uint64_t bytes) {
    // _used never exceeds _budget, so the subtraction cannot wrap, while adding a huge `bytes` to
    // _used could. With a budget of 100 and 90 used, 10 more pass; 11 are refused and _used stays
    // at 90.
    if (bytes <= _budget - _used) {
        _used += bytes;
        return true;
    }
    return Fail("the profile needs more memory than the file's size allows (" + std::to_string(_budget) +
                " bytes)");
}

template <class R>
bool ProfileGraphReader::ReadRecord(const Value& value, R& out) {
    const ClassNode* node = value.AsClass();
    Facts* facts = node ? &FactsOf(*node->layout) : nullptr;
    // IsRecord fails when `facts` is null, so neither pointer is followed for a value that is no
    // class instance.
    return IsRecord<R>(value, facts) && ReadMembers(*node, *facts, out);
}

template <class R>
bool ProfileGraphReader::IsRecord(const Value& value, const Facts* facts) {
    constexpr std::string_view type = ProfileTypes::FullName(Schema::Record<R>::type);
    if (!facts) return Fail(Describe(value) + " where a " + std::string(type) + " was expected");
    // A list or an unknown class has no record type and is refused here as well.
    if (facts->record != Schema::Record<R>::type)
        return Fail(Describe(value) + " where a " + std::string(type) + " was expected");
    return true;
}

template <class R>
bool ProfileGraphReader::ReadMembers(const ClassNode& node, Facts& facts, R& out) {
    // The first object of a description looks its members up by name; later ones reuse the
    // positions. Stored members may thus come in another order than the fields.
    if (facts.fieldMembers.empty())
        R::VisitFields(
            out, [&](const char* name, auto&) { facts.fieldMembers.push_back(node.layout->IndexOf(name)); });
    const int* member = facts.fieldMembers.data();
    bool ok = true;
    // The visit cannot be stopped early, so after a fault the remaining fields are passed over and
    // the first message stays. The pointer has to step for the coin callback too, or the fields
    // after it would read the wrong members.
    R::VisitFields(out, [&](const char* name, auto& slot) {
        int m = *member++;
        if (!ok) return;
        // A missing member is a fault for every field but the coin callback, which is not read
        // anyway.
        if (m >= 0)
            ok = ReadField(node.members[static_cast<std::size_t>(m)], slot, name);
        else if constexpr (!std::is_same_v<std::remove_reference_t<decltype(slot)>, Event<int>>)
            ok = MissingMember(ProfileTypes::FullName(Schema::Record<R>::type), name);
    });
    return ok;
}

template <class E, class Seq>
bool ProfileGraphReader::ReadList(const Value& value, Seq& out, const char* member) {
    auto fail = [&](const std::string& why) { return Fail("member " + std::string(member) + " " + why); };
    const ClassNode* list = value.AsClass();
    if (!list) return fail("holds " + Describe(value) + ", not a list");
    Facts* facts = &FactsOf(*list->layout);
    if (facts->listOf != Schema::ElementSlot<E>())
        return fail("is a " + list->TypeName() + ", not a list of " + std::string(Schema::ElementName<E>()));
    std::string why;
    // ListView is the quick check without messages; GenericList::Read runs just when that fails,
    // to supply the reason.
    std::optional<Nrbf::GenericList::View> view = ListView(*list, facts->listItems, facts->listSize);
    if (!view && !(view = Nrbf::GenericList::Read(*list, &why))) return fail(why);
    auto size = static_cast<std::size_t>(view->size);
    // Charged before any room is reserved, so a huge count fails without a large allocation. The
    // product fits in 64 bits because the count comes from an Int32. Entries are then appended,
    // which is why the list has to start out empty.
    if (!Charge(std::uint64_t{size} * sizeof(E))) return false;
    if constexpr (requires { out.reserve(size); }) out.reserve(size);
    // The entries of a list nearly always share one class description: check it once per description.
    const Nrbf::ClassLayout* checked = nullptr;
    // From here on it stands for the class of the entries, not of the list, and always changes
    // together with `checked`.
    facts = nullptr;
    for (std::size_t i = 0; i < size; ++i) {
        // Read in place: a record put together on the stack and then copied in costs a stall per entry.
        out.push_back(Blank<E>());
        E& item = out.back();
        bool ok;
        if constexpr (std::is_same_v<E, std::string>) {
            ok = ReadElement((*view)[i], item);
        } else {
            auto* node = static_cast<const ClassNode*>((*view)[i].AsNode(Nrbf::NodeKind::Class));
            // Entries may still differ in class: a new description is checked again, and a null or
            // wrong entry ends in IsRecord's message.
            if (node && node->layout != checked) {
                facts = &FactsOf(*node->layout);
                checked = IsRecord<E>((*view)[i], facts) ? node->layout : nullptr;
            }
            ok = node && node->layout == checked ? ReadMembers(*node, *facts, item)
                                                 : IsRecord<E>((*view)[i], nullptr);
        }
        // Messages grow from the inside out, as in "entry 2 of m: member n holds null, not an
        // Int32".
        if (!ok) return Fail("entry " + std::to_string(i) + " of " + member + ": " + _error);
    }
    return true;
}

template <class E>
bool ProfileGraphReader::ReadElement(const Value& value, E& out) {
    if constexpr (std::is_same_v<E, std::string>) {
        // A null name is no name: the record is kept and matches nothing.
        if (value.IsNull()) {
            out.clear();
            return true;
        }
        const Nrbf::StringNode* text = value.AsString();
        if (!text) return Fail("holds " + Describe(value) + ", not a string");
        // A shared text is charged at each use, since each use makes a copy: a 1,000-byte name
        // used by 2,000 entries costs 2,000,000 bytes.
        if (!Charge(text->text.size())) return false;
        out = text->text;
        return true;
    } else {
        return ReadRecord(value, out);
    }
}

bool ProfileGraphReader::MissingMember(std::string_view type, const char* member) {
    return Fail(std::string(type) + " has no member " + member);
}

bool ProfileGraphReader::NotAnInt32(const Value& value, const char* member) {
    return Fail("member " + std::string(member) + " holds " + Describe(value) + ", not an Int32");
}

bool ProfileGraphReader::ReadField(const Value& value, bool& out, const char* member) {
    std::optional<bool> v = value.AsBoolean();
    if (!v) return Fail("member " + std::string(member) + " holds " + Describe(value) + ", not a Boolean");
    out = *v;
    return true;
}

bool ProfileGraphReader::ReadField(const Value& value, std::string& out, const char* member) {
    if (!ReadElement(value, out)) return Fail("member " + std::string(member) + " " + _error);
    return true;
}

}  // namespace Pegloom::Profile
