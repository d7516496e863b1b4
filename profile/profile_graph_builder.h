#pragma once
#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/events.h"
#include "platform/files.h"
#include "profile/player_profile.h"
#include "profile/profile_schema.h"

namespace Pegloom::Profile {

// Lays a profile out as the object graph the profile file stores: the record classes of the game's
// module with their members in field order, the standard library's generic lists (capacity equal to the
// count) and the always-null coin callback. Equal texts become one string object; the empty name is
// stored as null, which reads back as the empty name.
class ProfileGraphBuilder {
public:
    // Replaces `graph`'s content (its memory is reused) with the profile's graph.
    void Build(const PlayerProfile& profile, Nrbf::Graph& graph);

private:
    template <class R>
    Nrbf::ClassNode* Record(const R& record);
    // The record's fields into the node's members, in field order.
    template <class R>
    void Fill(Nrbf::ClassNode& node, const R& record);
    template <class R>
    const Nrbf::ClassLayout* LayoutOf(const R& sample);
    template <class E, class Seq>
    Nrbf::Value List(const Seq& items);
    template <class E>
    const Nrbf::ClassLayout* ListLayout();
    template <class E>
    Nrbf::Value ElementValue(const E& item);

    Nrbf::Value Field(const Event<int>&) { return {}; }
    Nrbf::Value Field(const std::int32_t& v) { return Nrbf::Value::Int32(v); }
    Nrbf::Value Field(const bool& v) { return Nrbf::Value::Boolean(v); }
    Nrbf::Value Field(const std::string& text);
    template <class E, class A>
    Nrbf::Value Field(const std::vector<E, A>& items) {
        return List<E>(items);
    }
    template <class E, class A>
    Nrbf::Value Field(const std::deque<E, A>& items) {
        return List<E>(items);
    }

    static Nrbf::TypeInfo MemberType(const Event<int>&) {
        return Nrbf::TypeInfo::SystemClass(std::string(Schema::kCoinsCallback));
    }
    static Nrbf::TypeInfo MemberType(const std::int32_t&) {
        return Nrbf::TypeInfo::Primitive(Nrbf::PrimitiveType::Int32);
    }
    static Nrbf::TypeInfo MemberType(const bool&) {
        return Nrbf::TypeInfo::Primitive(Nrbf::PrimitiveType::Boolean);
    }
    static Nrbf::TypeInfo MemberType(const std::string&) { return Nrbf::TypeInfo::String(); }
    template <class E, class A>
    static Nrbf::TypeInfo MemberType(const std::vector<E, A>&) {
        return Nrbf::TypeInfo::SystemClass(ListName<E>());
    }
    template <class E, class A>
    static Nrbf::TypeInfo MemberType(const std::deque<E, A>&) {
        return Nrbf::TypeInfo::SystemClass(ListName<E>());
    }
    template <class E>
    static std::string ListName() {
        return Nrbf::GenericList::TypeName(Schema::ElementQualifiedName<E>());
    }

    Nrbf::Graph* _graph = nullptr;
    const Nrbf::Library* _library = nullptr;
    std::array<const Nrbf::ClassLayout*, 4> _records{};
    std::array<const Nrbf::ClassLayout*, Schema::kElementSlots> _lists{};
    std::array<const Nrbf::TypeInfo*, Schema::kElementSlots> _elementTypes{};  // interned in the graph
    std::unordered_map<std::string_view, Nrbf::StringNode*> _strings;
};

}  // namespace Pegloom::Profile
