/*
 * Reads a catalogue of reward offers into a list in file order, leaving out the entries that
 * caused a fault. One reader object serves one document: Read hands each entry to ReadEntry, which
 * finds the type, fetches the text fields and then checks the entry against the levels and against
 * the rewards named earlier. The ContentReader is told which entry is in hand, so the place of the
 * InEntry calls decides under which name a fault is reported.
 */
#include "levels/level_content_rewards.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "content_reading/content_document.h"
#include "content_reading/content_reader.h"

namespace Pegloom::Levels {

using ContentReading::ContentReader;
using ContentReading::kString;
using Screens::RewardType;

namespace {

// Compares the level's own name, not its file name; the play order file is the one that uses file
// names.
bool IsIn(const std::vector<std::shared_ptr<Config::LevelConfig>>& levels, const std::string& name) {
    return std::any_of(levels.begin(), levels.end(),
                       [&](const auto& level) { return level->LevelName() == name; });
}

// An entry whose reward cannot be named yet is called by its position, as "#0" for the first.
std::string Position(std::size_t index) {
    return "#" + std::to_string(index);
}

// The work of reading the catalogue; it lives here so that the header needs no JSON.
class RewardEntriesReader {
public:
    RewardEntriesReader(std::string file, const LevelContent* levels, std::vector<ContentFault>& faults)
        : _reader(std::move(file), faults), _levels(levels) {}

    std::vector<LevelContent::RewardEntry> Read(const Json& document);

private:
    void ReadEntry(const Json& entry, std::size_t index);
    std::optional<RewardType> ReadType(const Json& entry);
    void CheckLevels(const LevelContent::RewardEntry& entry);
    void CheckOfferedOnce(const std::string& reward, std::size_t index);

    ContentReader _reader;
    // Not owned, and null when there are no levels to check against.
    const LevelContent* _levels;
    std::vector<LevelContent::RewardEntry> _entries;
    std::vector<std::pair<std::string, std::size_t>> _offered;  // every reward named so far, by position
};

std::vector<LevelContent::RewardEntry> RewardEntriesReader::Read(const Json& document) {
    const Json* entries =
        _reader.ListOf(document, "rewards", "{\"rewards\": [reward offers in order of preference]}");
    if (!entries) return {};
    for (std::size_t i = 0; i < entries->size(); ++i) ReadEntry((*entries)[i], i);
    // _entries is a member, so without the move it would be copied. The reader is left without its
    // entries, which is fine for an object used for one Read.
    return std::move(_entries);
}

void RewardEntriesReader::ReadEntry(const Json& entry, std::size_t index) {
    // The position is the label until the reward's name is known: the first entry is "#0" and may
    // become "GoldenApple" further down.
    _reader.InEntry(Position(index));
    if (!entry.is_object()) {
        _reader.Fault(
            "must be an object such as {\"showAfterLevel\": \"Heart\", \"type\": \"level\", "
            "\"level\": \"GoldenApple\"}");
        return;
    }
    // Measured per entry, so that a fault in one offer does not drop the offers after it.
    std::size_t faultsBefore = _reader.FaultCount();
    std::optional<RewardType> type = ReadType(entry);
    // An empty optional is not equal to Skin, so an entry without a valid type also gets "level"
    // here; the key is then not used, because both uses below ask for a type first.
    const char* rewardKey = type == RewardType::Skin ? "skin" : "level";
    const Json* reward = type ? _reader.Required(entry, rewardKey, kString) : nullptr;
    if (reward) _reader.InEntry(reward->get<std::string>());
    // With a known type the other type's key is not in the accepted list, so a "level" offer may
    // not carry "skin". Without a type both are accepted, as it is unclear which one is out of
    // place.
    if (type)
        _reader.CheckKeys(entry, {"showAfterLevel", "type", rewardKey, "background"});
    else
        _reader.CheckKeys(entry, {"showAfterLevel", "type", "level", "skin", "background"});
    // Fetched even when the type or reward is bad, so that one run reports the problems of all the
    // fields.
    const Json* after = _reader.Required(entry, "showAfterLevel", kString);
    const Json* background = _reader.Optional(entry, "background", kString);
    // The checks below need all three values. The background may be missing and then becomes an
    // empty text.
    if (!type || !reward || !after) return;

    LevelContent::RewardEntry read{.showAfterLevel = after->get<std::string>(),
                                   .type = *type,
                                   .reward = reward->get<std::string>(),
                                   .background = background ? background->get<std::string>() : ""};
    CheckLevels(read);
    CheckOfferedOnce(read.reward, index);
    // Covers the whole entry, so an unexpected key or a bad background also keeps an otherwise
    // complete offer out of the list.
    if (_reader.FaultCount() == faultsBefore) _entries.push_back(std::move(read));
}

// The match is exact, so "Level" with a capital is refused.
std::optional<RewardType> RewardEntriesReader::ReadType(const Json& entry) {
    const Json* type = _reader.Required(entry, "type", kString);
    if (!type) return std::nullopt;
    const std::string& name = type->get_ref<const std::string&>();
    if (name == "level") return RewardType::Level;
    if (name == "skin") return RewardType::Skin;
    _reader.Fault("\"type\" must be \"level\" or \"skin\", not " + BriefText(*type));
    return std::nullopt;
}

void RewardEntriesReader::CheckLevels(const LevelContent::RewardEntry& entry) {
    if (!_levels) return;
    const std::string& after = entry.showAfterLevel;
    // The bonus levels are asked first so that a level which exists but is of the wrong kind gets
    // a message saying so, instead of being called unknown.
    if (IsIn(_levels->BonusLevels(), after))
        _reader.Fault("showAfterLevel \"" + after +
                      "\" is a bonus level; an offer follows a level of the play order");
    else if (!IsIn(_levels->RegularLevels(), after))
        _reader.Fault("showAfterLevel \"" + after + "\" is not the name of a level in the play order");
    // A skin is not a level, so there is nothing here to check its name against.
    if (entry.type != RewardType::Level) return;
    if (IsIn(_levels->RegularLevels(), entry.reward))
        _reader.Fault("level \"" + entry.reward +
                      "\" is in the play order; a level reward must be a bonus level");
    else if (!IsIn(_levels->BonusLevels(), entry.reward))
        _reader.Fault("level \"" + entry.reward + "\" is not the name of a bonus level");
}

// Offers refused by CheckLevels are recorded here as well, so a repeat of one is still noticed. A
// repeat itself is not added: if entries 0, 2 and 4 name the same reward, both later ones point to
// "#0".
void RewardEntriesReader::CheckOfferedOnce(const std::string& reward, std::size_t index) {
    auto earlier =
        std::find_if(_offered.begin(), _offered.end(), [&](const auto& o) { return o.first == reward; });
    if (earlier != _offered.end())
        _reader.Fault("the same reward is already offered by entry " + Position(earlier->second));
    else
        _offered.emplace_back(reward, index);
}

}  // namespace

std::vector<LevelContent::RewardEntry> ReadRewardEntries(const ContentReading::ContentDocument& document,
                                                         const LevelContent* levels,
                                                         std::vector<ContentFault>& faults) {
    return RewardEntriesReader(document.file, levels, faults).Read(document.json);
}

}  // namespace Pegloom::Levels
