#pragma once
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content_reading/content_document.h"
#include "levels/content_fault.h"
#include "platform/content.h"
#include "platform/result.h"

namespace Pegloom::ContentReading {

// What a member must be: the type test and the words a fault says it with.
struct Expected {
    bool (Json::*matches)() const noexcept;
    const char* what;
};

inline constexpr Expected kString{&Json::is_string, "a string"};
inline constexpr Expected kNumber{&Json::is_number, "a number"};
inline constexpr Expected kTrueOrFalse{&Json::is_boolean, "true or false"};
inline constexpr Expected kObject{&Json::is_object, "an object"};
// `what` says what the items are: "an array of stages".
constexpr Expected AnArray(const char* what) {
    return {&Json::is_array, what};
}

enum class Presence { Required, Optional };

// The member `key` of `object`: nullptr when it is absent and optional; a failure when it is absent and
// required ("\"key\" is missing") or not what was expected ("\"key\" must be a string").
Result<const Json*> FindMember(const Json& object, std::string_view key, Expected expected,
                               Presence presence);

// Keys of `object` outside `allowed`, in key order.
std::vector<std::string> UnknownKeys(const Json& object, std::initializer_list<std::string_view> allowed);

// The failure says "is missing" when there is no such file, else why it cannot be read or parsed.
Result<ContentDocument> ReadDocument(const ContentFolder& folder, const std::string& file);
// The same, with the failure added to `faults` as a fault of the file.
std::optional<ContentDocument> ReadDocument(const ContentFolder& folder, const std::string& file,
                                            std::vector<Levels::ContentFault>& faults);
// For a document the folder may leave out: nothing, and no fault, when there is no such file.
std::optional<ContentDocument> ReadOptionalDocument(const ContentFolder& folder, const std::string& file,
                                                    std::vector<Levels::ContentFault>& faults);

// Reads the members of one document and adds each fault it finds to a shared list, placed in the document's
// file and, once known, its level or the catalogue entry being read. A reader reports every fault rather
// than stopping at the first, so the author fixes a file in one go.
class ContentReader {
public:
    ContentReader(std::string file, std::vector<Levels::ContentFault>& faults);

    // Faults from now on name this level / this catalogue entry.
    void InLevel(std::string level) { _place.level = std::move(level); }
    void InEntry(std::string entry) { _place.entry = std::move(entry); }

    void Fault(std::string message, int stage = -1, int row = -1, int column = -1);
    // The length of the fault list: a part read without fault leaves it unchanged.
    std::size_t FaultCount() const { return _faults.size(); }

    // The member, or nullptr once a fault says it is missing or what it must be.
    const Json* Required(const Json& object, std::string_view key, Expected expected, int stage = -1);
    // The member, or nullptr: without a fault when it is absent, with one when it is something else.
    const Json* Optional(const Json& object, std::string_view key, Expected expected, int stage = -1);
    // One fault a key outside `allowed`: "unknown key "k"", then " in <where>" when `where` is given.
    void CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed, int stage = -1,
                   const std::string& where = {});
    // The array of a list document, {"<key>": [...]}, its other keys faults; nullptr after a fault saying
    // the document must be `shape`.
    const Json* ListOf(const Json& document, const std::string& key, const std::string& shape);

private:
    const Json* Member(const Json& object, std::string_view key, Expected expected, Presence presence,
                       int stage);

    Levels::ContentFault _place;
    std::vector<Levels::ContentFault>& _faults;
};

// A tuning member: a finite number above 0 or, when `zeroAllowed`, at least 0. Absent, or faulty (the fault
// added), it gives `fallback`.
float ReadAmount(ContentReader& reader, const Json& object, const char* key, float fallback,
                 bool zeroAllowed);
// A whole number at least `least`, read the same way.
int ReadCount(ContentReader& reader, const Json& object, const char* key, int fallback, int least);

}  // namespace Pegloom::ContentReading
