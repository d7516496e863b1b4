/*
 * Turns a content folder into one LevelContent, or into nothing plus the faults found. Load reads
 * the named bead settings first, since level files refer to them, then lists the level files,
 * reads the play order and reads each level. If none of that added a fault, the levels are split
 * into regular and bonus ones, and the two catalogues read afterwards can check names against
 * them; otherwise they get null. Success is judged by whether the caller's fault list has grown,
 * so reading goes on past most faults and one run can report many.
 */
#include "levels/level_content_loader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "content_reading/content_reader.h"
#include "levels/level_content_decor.h"
#include "levels/level_content_rewards.h"
#include "levels/level_file_reader.h"
#include "levels/level_playability.h"
#include "platform/json.h"

namespace Pegloom::Levels {

using ContentReading::ContentDocument;
using ContentReading::ContentReader;
using ContentReading::ReadDocument;
using ContentReading::ReadOptionalDocument;

namespace {

// An empty name gives "levels/", which the fault messages use to name the folder itself.
std::string InLevelsFolder(const std::string& name) {
    return std::string(LevelContentLoader::kLevelsFolder) + "/" + name;
}

// The size is stored as a float, so the finite check is made on the float: 1e39 is an ordinary
// double but lies beyond the float range.
bool IsPositiveSize(const Json& size) {
    return size.is_number() && size.get<double>() > 0 && std::isfinite(size.get<float>());
}

// A bad entry is reported and left out while the others are still read, so a level that names it
// gets an unknown-settings fault of its own.
BeadsSettingsByName ReadBeadsSettings(const ContentDocument& document, std::vector<ContentFault>& faults) {
    BeadsSettingsByName settings;
    ContentReader reader(document.file, faults);
    if (!document.json.is_object() || document.json.empty()) {
        reader.Fault("must be an object of named settings, such as {\"classic\": {\"beadSize\": 0.1}}");
        return settings;
    }
    for (const auto& [name, entry] : document.json.items()) {
        std::string where = "settings \"" + name + "\"";
        if (!entry.is_object() || !entry.contains("beadSize") || !IsPositiveSize(entry["beadSize"])) {
            reader.Fault(where + " must be {\"beadSize\": a positive number}");
            continue;
        }
        // A fault found here does not keep the settings out of the map, so levels using them are
        // not reported as well. The -1 stands where stage readers pass a stage index.
        reader.CheckKeys(entry, {"beadSize"}, -1, where);
        settings.emplace(name,
                         std::make_shared<Config::LevelBeadsSettings>(name, entry["beadSize"].get<float>()));
    }
    return settings;
}

// Returns names that are all in `levelFiles` and appear once each, which Arrange relies on when it
// looks them up.
std::vector<std::string> ReadPlayOrder(const ContentDocument& document,
                                       const std::vector<std::string>& levelFiles,
                                       std::vector<ContentFault>& faults) {
    std::vector<std::string> order;
    ContentReader reader(document.file, faults);
    const Json* entries =
        reader.ListOf(document.json, "levels", "{\"levels\": [level file names in play order]}");
    if (!entries) return order;
    for (const Json& entry : *entries) {
        if (!entry.is_string()) {
            reader.Fault("entry " + BriefText(entry) + " must be the file name of a level in " +
                         InLevelsFolder(""));
            continue;
        }
        const std::string& name = entry.get_ref<const std::string&>();
        // Only accepted names reach `order`, so a missing file listed twice is reported twice as
        // missing and not as a repeat.
        if (std::find(levelFiles.begin(), levelFiles.end(), name) == levelFiles.end())
            reader.Fault("lists \"" + name + "\", which is not a level file in " + InLevelsFolder(""));
        else if (std::find(order.begin(), order.end(), name) != order.end())
            reader.Fault("lists \"" + name + "\" twice");
        else
            order.push_back(name);
    }
    // Speaks only for an empty list; a list of nothing but bad entries has had each of them
    // reported above.
    if (entries->empty()) reader.Fault("lists no level; the game needs at least one to offer");
    return order;
}

// The levels read without fault: the regular ones in play order, then the bonus ones by file name.
LevelContent Arrange(const std::vector<std::string>& order, const std::vector<std::string>& files,
                     const std::map<std::string, std::shared_ptr<Config::LevelConfig>>& levelsByFile,
                     BeadsSettingsByName settings) {
    std::vector<std::shared_ptr<Config::LevelConfig>> regular, bonus;
    // at() throws for a file that has no level, so Load must call Arrange only while no fault has
    // been added.
    for (const std::string& name : order) regular.push_back(levelsByFile.at(name));
    for (const std::string& name : files)
        if (std::find(order.begin(), order.end(), name) == order.end())
            bonus.push_back(levelsByFile.at(name));
    return LevelContent(std::move(regular), std::move(bonus), std::move(settings));
}

}  // namespace

LevelContentLoader::LevelContentLoader(ContentFolder folder)
    : _folder(std::make_unique<const ContentFolder>(std::move(folder))) {}

// Defined here because deleting the folder needs its full type, and the header only declares it.
LevelContentLoader::~LevelContentLoader() = default;

std::optional<LevelContent> LevelContentLoader::Load(std::vector<ContentFault>& faults) const {
    // The caller's list may already hold faults, so only growth counts: a list that starts with 3
    // entries and still has 3 at the end means success.
    std::size_t faultsBefore = faults.size();
    if (!_folder->IsFolder()) {
        faults.push_back({.message = "content folder \"" + _folder->Root() + "\" does not exist"});
        return std::nullopt;
    }
    // If this file cannot be read the map stays empty, and the levels that name settings are then
    // reported for it too.
    BeadsSettingsByName settings;
    if (auto document = ReadDocument(*_folder, kBeadSettingsFile, faults))
        settings = ReadBeadsSettings(*document, faults);
    // Listed before the play order is read, because ReadPlayOrder checks its entries against these
    // names. The loop below reads all of them, bonus levels included.
    std::vector<std::string> files = _folder->ListFiles(kLevelsFolder, ".json");
    std::vector<std::string> order;
    if (auto document = ReadDocument(*_folder, kPlayOrderFile, faults))
        order = ReadPlayOrder(*document, files, faults);

    std::map<std::string, std::shared_ptr<Config::LevelConfig>> levelsByFile;
    std::map<std::string, std::string, std::less<>> fileByLevelName;
    for (const std::string& name : files) {
        auto document = ReadDocument(*_folder, InLevelsFolder(name), faults);
        if (!document) continue;
        auto level = ReadLevelFile(*document, settings, faults);
        // A handful of colour pairs per stage: cheap enough to refuse unplayable content at start-up.
        if (!level || !LevelPlayability::Check(*level, document->file, faults)) continue;
        // emplace leaves an existing entry alone, so `known` points to the first file that used
        // the name, and the later file is the one reported.
        auto [known, added] = fileByLevelName.emplace(level->LevelName(), document->file);
        if (!added) {
            faults.push_back({.file = document->file,
                              .level = level->LevelName(),
                              .message = "the same level name is already used by " + known->second});
            continue;
        }
        levelsByFile.emplace(name, std::move(level));
    }
    std::optional<LevelContent> levels;
    // With a fault so far, `levels` stays empty and the catalogues below get a null pointer; they
    // are still read, so their own faults show up in the same run.
    if (faults.size() == faultsBefore) levels = Arrange(order, files, levelsByFile, std::move(settings));

    std::vector<LevelContent::RewardEntry> rewards;
    if (auto document = ReadOptionalDocument(*_folder, kRewardsFile, faults))
        rewards = ReadRewardEntries(*document, levels ? &*levels : nullptr, faults);
    std::vector<LevelContent::DecorEntry> decor;
    if (auto document = ReadOptionalDocument(*_folder, kDecorFile, faults))
        decor = ReadDecorEntries(*document, levels ? &*levels : nullptr, faults);
    Screens::WinScreenTuning winScreen;
    if (auto document = ReadOptionalDocument(*_folder, kWinScreenFile, faults))
        winScreen = Screens::ReadWinScreenTuning(*document, faults);
    GameTuning tuning;
    if (auto document = ReadOptionalDocument(*_folder, kTuningFile, faults))
        tuning = ReadGameTuning(*document, faults);
    // Past this line `levels` holds a value: a list that has not grown by now had not grown at the
    // earlier check either.
    if (faults.size() != faultsBefore) return std::nullopt;
    // The catalogues needed the arranged levels for their checks, so the final content is built a
    // second time from those levels, now with rewards and decor.
    LevelContent content(levels->RegularLevels(), levels->BonusLevels(), levels->BeadsSettings(),
                         std::move(rewards), std::move(decor));
    content.SetWinScreen(winScreen);
    content.SetTuning(tuning);
    return content;
}

}  // namespace Pegloom::Levels
