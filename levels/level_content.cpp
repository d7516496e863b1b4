/*
 * Takes over the loaded lists and answers lookups by name across regular and bonus levels. The
 * level objects are shared, so the lists handed out refer to the same objects rather than to
 * copies.
 */
#include "levels/level_content.h"

#include <utility>

namespace Pegloom::Levels {

LevelContent::LevelContent(std::vector<std::shared_ptr<Config::LevelConfig>> regularLevels,
                           std::vector<std::shared_ptr<Config::LevelConfig>> bonusLevels,
                           BeadsSettingsByName beadsSettings, std::vector<RewardEntry> rewards,
                           std::vector<DecorEntry> decor)
    : _regularLevels(std::move(regularLevels)),
      _bonusLevels(std::move(bonusLevels)),
      _beadsSettings(std::move(beadsSettings)),
      _rewards(std::move(rewards)),
      _decor(std::move(decor)) {}

// The plain pointer does not keep the level alive; a caller that may outlive this content needs
// the shared form.
Config::LevelConfig* LevelContent::FindLevel(std::string_view levelName) const {
    return FindSharedLevel(levelName).get();
}

std::shared_ptr<Config::LevelConfig> LevelContent::FindSharedLevel(std::string_view levelName) const {
    // Regular levels are searched first, so one would win over a bonus level of the same name.
    for (const auto* list : {&_regularLevels, &_bonusLevels})
        for (const auto& level : *list)
            if (level->LevelName() == levelName) return level;
    return nullptr;
}

// Copies the pointers in play order and makes them point to const; bonus levels are left out.
LevelsList LevelContent::MakeLevelsList() const {
    return LevelsList(std::vector<std::shared_ptr<const Config::LevelConfig>>(_regularLevels.begin(),
                                                                              _regularLevels.end()));
}

}  // namespace Pegloom::Levels
