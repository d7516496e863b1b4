#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"
#include "platform/files.h"
#include "profile/player_profile.h"
#include "profile/profile_schema.h"

namespace Pegloom::Profile {

// Maps an object graph read from a profile file onto a PlayerProfile. Record classes are matched through
// the binder (then by their stored names); lists by their three members and element class, taking their
// first `_size` entries and ignoring whatever the rest hold; members by name, extra ones ignored. A null
// where a name is stored reads as the empty name, which matches no level, decor or reward. The coin
// callback is left alone whatever it holds. Anything else is refused with a reason.
class ProfileGraphReader {
public:
    // Offers the record type of a stored (library name, type name), or nothing to leave the type to its
    // stored names.
    using Binder = std::function<std::optional<ProfileType>(std::string_view, std::string_view)>;

    void SetBinder(Binder binder) { _binder = std::move(binder); }
    // Fills `profile` (a new one) from `graph`. Shared objects are copied where they are referred to, so
    // the copies are counted against `memoryBudget` bytes: a small file cannot make a huge profile.
    bool Read(const Nrbf::Graph& graph, std::uint64_t memoryBudget, PlayerProfile& profile,
              std::string& error);

private:
    // What a class description turned out to be, worked out once per description.
    struct Facts {
        bool known = false;
        std::optional<ProfileType> record;
        int listOf = -1;                    // element slot when it is a generic list
        int listItems = -1, listSize = -1;  // and where its _items and _size are
        std::vector<int> fieldMembers;  // for a record: member index per field, in field order; -1 missing
    };

    // A graph's layouts are numbered from 0, and `_facts` has one entry per layout for the whole read, so
    // references to entries stay valid while records nest.
    Facts& FactsOf(const Nrbf::ClassLayout& layout);
    static std::optional<Nrbf::GenericList::View> ListView(const Nrbf::ClassNode& list, int items, int size);
    bool Fail(std::string reason);
    bool Charge(std::uint64_t bytes);

    template <class R>
    bool ReadRecord(const Nrbf::Value& value, R& out);
    // True when `facts` (of the value's class, null when it is no class instance) say it is an R.
    template <class R>
    bool IsRecord(const Nrbf::Value& value, const Facts* facts);
    template <class R>
    bool ReadMembers(const Nrbf::ClassNode& node, Facts& facts, R& out);
    template <class E, class Seq>
    bool ReadList(const Nrbf::Value& value, Seq& out, const char* member);
    template <class E>
    bool ReadElement(const Nrbf::Value& value, E& out);

    bool ReadField(const Nrbf::Value&, Event<int>&, const char*) { return true; }
    bool ReadField(const Nrbf::Value& value, std::int32_t& out, const char* member) {
        std::optional<std::int32_t> v = value.AsInt32();
        if (!v) return NotAnInt32(value, member);
        out = *v;
        return true;
    }
    [[gnu::cold]] bool MissingMember(std::string_view type, const char* member);
    [[gnu::cold]] bool NotAnInt32(const Nrbf::Value& value, const char* member);
    bool ReadField(const Nrbf::Value& value, bool& out, const char* member);
    bool ReadField(const Nrbf::Value& value, std::string& out, const char* member);
    template <class E, class A>
    bool ReadField(const Nrbf::Value& value, std::vector<E, A>& out, const char* member) {
        return ReadList<E>(value, out, member);
    }
    template <class E, class A>
    bool ReadField(const Nrbf::Value& value, std::deque<E, A>& out, const char* member) {
        return ReadList<E>(value, out, member);
    }

    Binder _binder;
    std::vector<Facts> _facts;  // by layout index
    std::uint64_t _budget = 0;
    std::uint64_t _used = 0;
    std::string _error;
    std::string _where;  // the record being read, for messages
};

}  // namespace Pegloom::Profile
