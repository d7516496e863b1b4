#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "levels/level_beads_settings.h"
#include "levels/level_config.h"
#include "levels/levels_list.h"

namespace Pegloom::Levels {

// Every level the content folder holds, checked: the regular ones in play order, the bonus ones (files not
// in the play order) by file name, and the bead settings they share. Owns the level objects; everything
// else points at them.
class LevelContent {
public:
    LevelContent(std::vector<std::shared_ptr<Config::LevelConfig>> regularLevels,
                 std::vector<std::shared_ptr<Config::LevelConfig>> bonusLevels,
                 BeadsSettingsByName beadsSettings);

    const std::vector<std::shared_ptr<Config::LevelConfig>>& RegularLevels() const { return _regularLevels; }
    const std::vector<std::shared_ptr<Config::LevelConfig>>& BonusLevels() const { return _bonusLevels; }
    const BeadsSettingsByName& BeadsSettings() const { return _beadsSettings; }

    // A regular or bonus level by its exact name; nullptr when there is none.
    Config::LevelConfig* FindLevel(std::string_view levelName) const;
    // The regular levels as the game's level list.
    LevelsList MakeLevelsList() const;

private:
    std::vector<std::shared_ptr<Config::LevelConfig>> _regularLevels;
    std::vector<std::shared_ptr<Config::LevelConfig>> _bonusLevels;
    BeadsSettingsByName _beadsSettings;
};

}  // namespace Pegloom::Levels
