/*
 * Turns the decor catalogue into checked entries, collecting faults instead of stopping at the
 * first. A short-lived reader object walks the list; for each item it reads the name first, then
 * the other members, and keeps the item only if nothing about it was faulted. The names seen so
 * far are shared between items to find duplicates, so items must be read in order.
 */
#include "levels/level_content_decor.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "content_reading/content_document.h"
#include "content_reading/content_reader.h"

namespace Pegloom::Levels {

using ContentReading::ContentReader;
using ContentReading::Expected;
using ContentReading::kString;

namespace {

// The type test alone lets zero and negative numbers through; ReadPrice checks the range.
constexpr Expected kWholeNumber{&Json::is_number_integer, "a whole number of coins"};

// An entry whose name cannot be read is called by its position, as "#0" for the first.
std::string Position(std::size_t index) {
    return "#" + std::to_string(index);
}

// Lists the accepted names for a fault message. It casts 0 up to the count to the enum, so the
// enumerators must stay contiguous from 0 and the count must match them.
std::string CollectionNames() {
    std::string names;
    for (int t = 0; t < Common::kCollectionTypeCount; ++t)
        names += (t == 0 ? "" : ", ") +
                 std::string(Common::CollectionTypeName(static_cast<Common::CollectionType>(t)));
    return names;
}

// The work of reading the catalogue; it lives here so that the header needs no JSON.
class DecorEntriesReader {
public:
    DecorEntriesReader(std::string file, const LevelContent* levels, std::vector<ContentFault>& faults)
        : _reader(std::move(file), faults), _levels(levels) {}

    std::vector<LevelContent::DecorEntry> Read(const Json& document);

private:
    struct Named {
        std::string name;
        std::size_t index;
    };

    void ReadEntry(const Json& entry, std::size_t index);
    const Json* ReadName(const Json& entry, std::size_t index);
    std::optional<Common::CollectionType> ReadCollection(const Json& entry);
    std::optional<int> ReadPrice(const Json& entry);
    void CheckNotALevel(const std::string& name);

    ContentReader _reader;
    // Not owned, and may be null, which turns off the comparison with level names.
    const LevelContent* _levels;
    std::vector<LevelContent::DecorEntry> _entries;
    // Kept apart from the accepted entries: a name is recorded even when the rest of its item is
    // faulty, so a later item that repeats it is still reported.
    std::vector<Named> _named;  // every name read so far
};

std::vector<LevelContent::DecorEntry> DecorEntriesReader::Read(const Json& document) {
    const Json* entries =
        _reader.ListOf(document, "decor", "{\"decor\": [decor items in the order they are bought]}");
    if (!entries) return {};
    for (std::size_t i = 0; i < entries->size(); ++i) ReadEntry((*entries)[i], i);
    // Moves the result out of the member, so one reader object serves one call.
    return std::move(_entries);
}

void DecorEntriesReader::ReadEntry(const Json& entry, std::size_t index) {
    // Faults are placed by position until ReadName has a usable name to replace it with.
    _reader.InEntry(Position(index));
    if (!entry.is_object()) {
        _reader.Fault(
            "must be an object such as {\"name\": \"FlowerMagnet\", \"collection\": \"Fridge\", "
            "\"price\": 50, \"model\": \"flower_magnet\"}");
        return;
    }
    // Compared again at the end to tell whether this item added any fault, including ones that
    // still leave a value to read, such as a duplicate name or an unknown key.
    std::size_t faultsBefore = _reader.FaultCount();
    // Comes before the other checks so that their faults are reported under the item's name.
    const Json* name = ReadName(entry, index);
    _reader.CheckKeys(entry, {"name", "collection", "price", "model"});
    std::optional<Common::CollectionType> collection = ReadCollection(entry);
    std::optional<int> price = ReadPrice(entry);
    const Json* model = _reader.Required(entry, "model", kString);
    // Decided only after every member has been read, so that one pass reports all the faults of an
    // item. The pointer tests also guard the dereferences below.
    if (_reader.FaultCount() != faultsBefore || !name || !collection || !price || !model) return;
    _entries.push_back({.name = name->get<std::string>(),
                        .collection = *collection,
                        .price = *price,
                        .model = model->get<std::string>()});
}

// Returns null only when there is no usable name. A duplicate or a level's name is faulted but
// still returned, and the fault count then rejects the item.
const Json* DecorEntriesReader::ReadName(const Json& entry, std::size_t index) {
    const Json* name = _reader.Required(entry, "name", kString);
    if (!name) return nullptr;
    // Refers to the string inside the document, which has to outlive this use; nothing is copied
    // until the name is recorded.
    const std::string& text = name->get_ref<const std::string&>();
    if (text.empty()) {
        _reader.Fault("\"name\" must not be empty: it is the item's identity");
        return nullptr;
    }
    _reader.InEntry(text);
    auto earlier = std::find_if(_named.begin(), _named.end(), [&](const Named& e) { return e.name == text; });
    // Only the first use is recorded, so a third item with the same name is also told the position
    // of the first.
    if (earlier != _named.end())
        _reader.Fault("the same name is already used by entry " + Position(earlier->index));
    else
        _named.push_back({text, index});
    CheckNotALevel(text);
    return name;
}

void DecorEntriesReader::CheckNotALevel(const std::string& name) {
    if (_levels && _levels->FindLevel(name))
        _reader.Fault("\"" + name + "\" is the name of a level; an item needs a slot of its own");
}

// An empty result means a fault has already been added, whether the member was unusable or its
// name unknown.
std::optional<Common::CollectionType> DecorEntriesReader::ReadCollection(const Json& entry) {
    const Json* collection = _reader.Required(entry, "collection", kString);
    if (!collection) return std::nullopt;
    auto type = Common::ParseCollectionType(collection->get<std::string>());
    if (!type)
        _reader.Fault("unknown collection \"" + collection->get<std::string>() + "\" (" + CollectionNames() +
                      ")");
    return type;
}

// -1 is how the buy button says "free for a video", so a price is a positive number.
std::optional<int> DecorEntriesReader::ReadPrice(const Json& entry) {
    const Json* price = _reader.Required(entry, "price", kWholeNumber);
    if (!price) return std::nullopt;
    constexpr auto kMost = static_cast<std::int64_t>(std::numeric_limits<int>::max());
    // Unsigned values are tested with one comparison: 0 - 1 wraps to the largest value and fails,
    // 1 becomes 0 and passes, and the largest int becomes one less than the limit and passes.
    // Reading them as signed instead could turn a huge number negative. Signed values are compared
    // with both ends directly.
    bool fits = price->is_number_unsigned()
                    ? price->get<std::uint64_t>() - 1 < static_cast<std::uint64_t>(kMost)
                    : price->get<std::int64_t>() >= 1 && price->get<std::int64_t>() <= kMost;
    if (!fits) {
        _reader.Fault("\"price\" must be from 1 to " + std::to_string(kMost) + " coins, not " +
                      BriefText(*price));
        return std::nullopt;
    }
    // The range check above makes this narrowing to int lossless.
    return price->get<int>();
}

}  // namespace

std::vector<LevelContent::DecorEntry> ReadDecorEntries(const ContentReading::ContentDocument& document,
                                                       const LevelContent* levels,
                                                       std::vector<ContentFault>& faults) {
    // The reader lives only for this expression; the entries are moved out of it, and the faults
    // go straight to the caller's list.
    return DecorEntriesReader(document.file, levels, faults).Read(document.json);
}

}  // namespace Pegloom::Levels
