/*
 * Converts a profile to readable JSON text and back, using the same VisitFields walk for both
 * ways. Writing goes from RecordToJson through the FieldToJson overloads and back to RecordToJson
 * for nested records. Reading mirrors this in Parser, which checks each value's type and carries a
 * path along, so that a fault can say where it sits. The coin callback is left out when writing
 * and refused as an unknown member when reading.
 */
#include "profile/profile_json.h"

#include <cstdint>
#include <deque>
#include <limits>
#include <set>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/events.h"
#include "platform/json.h"

namespace Pegloom::Profile {

namespace {

// Declared ahead because ElementToJson and RecordToJson call each other.
template <class R>
OrderedJson RecordToJson(const R& record);

OrderedJson FieldToJson(const std::int32_t& v) {
    return v;
}
OrderedJson FieldToJson(const bool& v) {
    return v;
}
OrderedJson FieldToJson(const std::string& v) {
    return v;
}
template <class E>
OrderedJson ElementToJson(const E& item) {
    if constexpr (std::is_same_v<E, std::string>)
        return item;
    else
        return RecordToJson(item);
}
template <class Seq>
OrderedJson SequenceToJson(const Seq& items) {
    // Starts as an array, not as the default null, so an empty list is written as [] and can be
    // read back; Sequence refuses null.
    OrderedJson array = OrderedJson::array();
    for (const auto& item : items) array.push_back(ElementToJson(item));
    return array;
}
template <class E, class A>
OrderedJson FieldToJson(const std::vector<E, A>& items) {
    return SequenceToJson(items);
}
template <class E, class A>
OrderedJson FieldToJson(const std::deque<E, A>& items) {
    return SequenceToJson(items);
}

template <class R>
OrderedJson RecordToJson(const R& record) {
    OrderedJson object = OrderedJson::object();
    // Members appear in field order, because the ordered JSON type keeps the order in which they
    // are added.
    R::VisitFields(record, [&object](const char* name, const auto& field) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(field)>, Event<int>>)
            object[name] = FieldToJson(field);
    });
    return object;
}

// Reads values into fields; the first fault wins and names where it sits.
class Parser {
public:
    std::string error;

    template <class R>
    bool Record(const Json& json, R& out, const std::string& path) {
        if (!json.is_object()) return Fail(path, "expected an object");
        std::set<std::string_view> known;
        bool ok = true;
        R::VisitFields(out, [&](const char* name, auto& field) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(field)>, Event<int>>) {
                known.insert(name);
                auto it = json.find(name);
                // A member that the text leaves out keeps the value `out` came with, so a partial
                // text is accepted. After a fault the rest of the visit reads nothing more, and
                // the first message stays.
                if (ok && it != json.end()) ok = Field(*it, field, Join(path, name));
            }
        });
        if (!ok) return false;
        // Unknown names are refused instead of ignored, so a misspelt member is reported and does
        // not silently leave its default in place. This comes after the fields, so a bad value is
        // reported before an unknown name.
        for (auto it = json.begin(); it != json.end(); ++it)
            if (!known.count(it.key())) return Fail(Join(path, it.key()), "is not a member of the profile");
        return true;
    }

private:
    static std::string Join(const std::string& path, std::string_view name) {
        // The top level has an empty path and adds no dot. Field "b" in entry 2 of list "a"
        // becomes "a[2].b".
        return path.empty() ? std::string(name) : path + "." + std::string(name);
    }
    bool Fail(const std::string& path, std::string_view what) {
        error = (path.empty() ? std::string("the profile") : path) + ": " + std::string(what);
        return false;
    }

    bool Field(const Json& json, std::int32_t& out, const std::string& path) {
        constexpr auto low = std::numeric_limits<std::int32_t>::min();
        constexpr auto high = std::numeric_limits<std::int32_t>::max();
        // Unsigned numbers are tested first and as unsigned: 18446744073709551615 taken as a
        // signed 64-bit value would turn into -1 and pass. The integer test alone would not tell
        // them apart, as it is true for both kinds. A number with a fraction part, even 1.0, is
        // refused.
        bool fits = json.is_number_unsigned() ? json.get<std::uint64_t>() <= std::uint64_t{high}
                    : json.is_number_integer()
                        ? json.get<std::int64_t>() >= low && json.get<std::int64_t>() <= high
                        : false;
        if (!fits) return Fail(path, "expected a whole number from -2147483648 to 2147483647");
        // The value is known to fit by now, so the narrowing loses nothing.
        out = static_cast<std::int32_t>(json.get<std::int64_t>());
        return true;
    }
    bool Field(const Json& json, bool& out, const std::string& path) {
        if (!json.is_boolean()) return Fail(path, "expected true or false");
        out = json.get<bool>();
        return true;
    }
    bool Field(const Json& json, std::string& out, const std::string& path) {
        if (!json.is_string()) return Fail(path, "expected a string");
        out = json.get<std::string>();
        return true;
    }
    template <class E, class A>
    bool Field(const Json& json, std::vector<E, A>& out, const std::string& path) {
        return Sequence<E>(json, out, path);
    }
    template <class E, class A>
    bool Field(const Json& json, std::deque<E, A>& out, const std::string& path) {
        return Sequence<E>(json, out, path);
    }
    template <class E, class Seq>
    bool Sequence(const Json& json, Seq& out, const std::string& path) {
        if (!json.is_array()) return Fail(path, "expected an array");
        // A list in the text replaces the one in `out` and is not added to it. On a fault the
        // entries read so far stay behind, and FromText drops the whole profile.
        out.clear();
        for (std::size_t i = 0; i < json.size(); ++i) {
            std::string at = path + "[" + std::to_string(i) + "]";
            if constexpr (std::is_same_v<E, std::string>) {
                std::string item;
                if (!Field(json[i], item, at)) return false;
                out.push_back(std::move(item));
            } else if constexpr (std::is_same_v<E, LevelResult>) {
                // Built through its string constructor, then filled from the object; members
                // missing there keep what the constructor set.
                LevelResult item{std::string()};
                if (!Record(json[i], item, at)) return false;
                out.push_back(std::move(item));
            } else {
                E item{};
                if (!Record(json[i], item, at)) return false;
                out.push_back(std::move(item));
            }
        }
        return true;
    }
};

}  // namespace

std::string ProfileJson::ToText(const PlayerProfile& profile) {
    // Indents by two spaces and writes non-ASCII characters as they are. Bytes that are not valid
    // UTF-8 come out as the replacement character; the default handler would throw, so such a name
    // does not survive a round trip unchanged.
    return RecordToJson(profile).dump(2, ' ', false, OrderedJson::error_handler_t::replace);
}

Result<PlayerProfile> ProfileJson::FromText(std::string_view text) {
    Json json;
    std::string error;
    if (!ContentFolder::ParseJson(text, json, error)) return Failed(error);
    PlayerProfile profile;
    Parser parser;
    // The empty path marks the top level, where Fail says "the profile" instead. Text that is
    // valid JSON but not an object, such as [], is refused here.
    if (!parser.Record(json, profile, "")) return Failed(parser.error);
    return profile;
}

}  // namespace Pegloom::Profile
