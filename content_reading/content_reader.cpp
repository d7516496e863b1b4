/*
 * Turns parsed JSON into checked values and collects what is wrong with it as faults. FindMember
 * and UnknownKeys only return their findings; ContentReader wraps them, stamps each finding with
 * the file, level and entry held in _place, and appends it to the caller's list. ReadAmount and
 * ReadCount go through the reader's Optional and add range checks. Faults do not throw here: a
 * null pointer, an empty optional or the fallback comes back instead, so reading can go on.
 */
#include "content_reading/content_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/json.h"

namespace Pegloom::ContentReading {

Result<const Json*> FindMember(const Json& object, std::string_view key, Expected expected,
                               Presence presence) {
    auto it = object.find(key);
    if (it == object.end()) {
        // Absence of an optional member is a success that holds null, so callers must test the
        // pointer as well as the result.
        if (presence == Presence::Optional) return static_cast<const Json*>(nullptr);
        return Failed("\"" + std::string(key) + "\" is missing");
    }
    // A member set to null counts as present: even an optional one fails here when a string or a
    // number is expected.
    if (!((*it).*expected.matches)()) return Failed("\"" + std::string(key) + "\" must be " + expected.what);
    return &*it;
}

std::vector<std::string> UnknownKeys(const Json& object, std::initializer_list<std::string_view> allowed) {
    std::vector<std::string> unknown;
    for (const auto& [key, value] : object.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) unknown.push_back(key);
    return unknown;
}

Result<ContentDocument> ReadDocument(const ContentFolder& folder, const std::string& file) {
    ContentDocument document{file, {}};
    std::string error;
    if (folder.ReadJson(file, document.json, error)) return document;
    return Failed(std::move(error));
}

std::optional<ContentDocument> ReadDocument(const ContentFolder& folder, const std::string& file,
                                            std::vector<Levels::ContentFault>& faults) {
    Result<ContentDocument> document = ReadDocument(folder, file);
    if (document) return std::move(document).value();
    // A reader made for this one fault; it holds the list by reference, so the fault stays after
    // the reader is gone.
    ContentReader(file, faults).Fault(document.error());
    return std::nullopt;
}

std::optional<ContentDocument> ReadOptionalDocument(const ContentFolder& folder, const std::string& file,
                                                    std::vector<Levels::ContentFault>& faults) {
    Result<ContentDocument> document = ReadDocument(folder, file);
    if (document) return std::move(document).value();
    // Anything else there (a folder, a FIFO, a file that does not parse) is still a fault.
    if (document.error() != "is missing") ContentReader(file, faults).Fault(document.error());
    return std::nullopt;
}

ContentReader::ContentReader(std::string file, std::vector<Levels::ContentFault>& faults) : _faults(faults) {
    _place.file = std::move(file);
}

void ContentReader::Fault(std::string message, int stage, int row, int column) {
    // A copy of the place as it stands now, so a later InLevel or InEntry does not change faults
    // already listed.
    Levels::ContentFault fault = _place;
    fault.stage = stage;
    fault.row = row;
    fault.column = column;
    fault.message = std::move(message);
    _faults.push_back(std::move(fault));
}

const Json* ContentReader::Required(const Json& object, std::string_view key, Expected expected, int stage) {
    return Member(object, key, expected, Presence::Required, stage);
}

const Json* ContentReader::Optional(const Json& object, std::string_view key, Expected expected, int stage) {
    return Member(object, key, expected, Presence::Optional, stage);
}

const Json* ContentReader::Member(const Json& object, std::string_view key, Expected expected,
                                  Presence presence, int stage) {
    Result<const Json*> member = FindMember(object, key, expected, presence);
    // An absent optional member also leaves here, as a null without a fault.
    if (member) return *member;
    Fault(member.error(), stage);
    return nullptr;
}

void ContentReader::CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed, int stage,
                              const std::string& where) {
    for (const std::string& key : UnknownKeys(object, allowed))
        Fault("unknown key \"" + key + "\"" + (where.empty() ? "" : " in " + where), stage);
}

const Json* ContentReader::ListOf(const Json& document, const std::string& key, const std::string& shape) {
    // Tested from left to right, so the key is looked up only in an object that holds it.
    if (!document.is_object() || !document.contains(key) || !document[key].is_array()) {
        Fault("must be " + shape);
        return nullptr;
    }
    // Other keys are reported, but the list is still returned and read.
    CheckKeys(document, {key});
    return &document[key];
}

float ReadAmount(ContentReader& reader, const Json& object, const char* key, float fallback,
                 bool zeroAllowed) {
    const Json* member = reader.Optional(object, key, kNumber);
    if (!member) return fallback;
    double value = member->get<double>();
    // Tested in both types: 1e39 is a finite double yet lies beyond the range of float.
    bool fits = std::isfinite(value) && std::isfinite(static_cast<float>(value));
    if (fits && (value > 0 || (zeroAllowed && value == 0))) return static_cast<float>(value);
    reader.Fault("\"" + std::string(key) + "\" must be " + (zeroAllowed ? "0 or more" : "more than 0") +
                 ", not " + BriefText(*member));
    return fallback;
}

int ReadCount(ContentReader& reader, const Json& object, const char* key, int fallback, int least) {
    const Json* member = reader.Optional(object, key, kNumber);
    if (!member) return fallback;
    // The upper bound is compared as a double, before the conversion to int: 3000000000 is refused
    // here instead of being squeezed into an int. A number written as 2.5 is refused by its type.
    bool whole = member->is_number_integer() && member->get<double>() <= std::numeric_limits<int>::max();
    if (whole && member->get<double>() >= least) return member->get<int>();
    reader.Fault("\"" + std::string(key) + "\" must be a whole number of " + std::to_string(least) +
                 " or more, not " + BriefText(*member));
    return fallback;
}

}  // namespace Pegloom::ContentReading
