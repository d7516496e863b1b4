#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "levels/collection_type.h"
#include "levels/game_tuning.h"
#include "levels/level_beads_settings.h"
#include "levels/level_config.h"
#include "levels/levels_list.h"
#include "screens/reward_type.h"
#include "screens/win_screen_tuning.h"

namespace Pegloom::Levels {

// Every level the content folder holds, checked: the regular ones in play order, the bonus ones (files not
// in the play order) by file name, the bead settings they share, and the reward and decor catalogues'
// entries. Owns the level objects; everything else points at them.
class LevelContent {
public:
    // One offer of "rewards.json" by names, its levels checked. Whether a skin exists is known only once
    // the scene has built the tool templates. Every member has an initializer, for designated initializers.
    struct RewardEntry {
        std::string showAfterLevel{};  // a regular level
        Screens::RewardType type = Screens::RewardType::Level;
        std::string reward{};      // the bonus level's name or the skin's: what the profile records
        std::string background{};  // may be empty
    };
    // One item of "decor.json" by names. Whether its model exists is known only once the scene has built
    // the decor templates.
    struct DecorEntry {
        std::string name{};  // what the profile records, and the name of its slot in its collection
        Common::CollectionType collection = Common::CollectionType::Fridge;
        int price = 0;        // coins
        std::string model{};  // the recipe of its template
    };

    LevelContent(std::vector<std::shared_ptr<Config::LevelConfig>> regularLevels,
                 std::vector<std::shared_ptr<Config::LevelConfig>> bonusLevels,
                 BeadsSettingsByName beadsSettings, std::vector<RewardEntry> rewards = {},
                 std::vector<DecorEntry> decor = {});

    const std::vector<std::shared_ptr<Config::LevelConfig>>& RegularLevels() const { return _regularLevels; }
    const std::vector<std::shared_ptr<Config::LevelConfig>>& BonusLevels() const { return _bonusLevels; }
    const BeadsSettingsByName& BeadsSettings() const { return _beadsSettings; }
    // In authored order, which is the order of preference.
    const std::vector<RewardEntry>& Rewards() const { return _rewards; }
    // In catalogue order, which is the order they are bought in.
    const std::vector<DecorEntry>& Decor() const { return _decor; }
    const Screens::WinScreenTuning& WinScreen() const { return _winScreen; }
    void SetWinScreen(const Screens::WinScreenTuning& tuning) { _winScreen = tuning; }
    const GameTuning& Tuning() const { return _tuning; }
    void SetTuning(const GameTuning& tuning) { _tuning = tuning; }

    // A regular or bonus level by its exact name; nullptr when there is none.
    Config::LevelConfig* FindLevel(std::string_view levelName) const;
    // The same, shared.
    std::shared_ptr<Config::LevelConfig> FindSharedLevel(std::string_view levelName) const;
    // The regular levels as the game's level list.
    LevelsList MakeLevelsList() const;

private:
    std::vector<std::shared_ptr<Config::LevelConfig>> _regularLevels;
    std::vector<std::shared_ptr<Config::LevelConfig>> _bonusLevels;
    BeadsSettingsByName _beadsSettings;
    std::vector<RewardEntry> _rewards;
    std::vector<DecorEntry> _decor;
    Screens::WinScreenTuning _winScreen;
    GameTuning _tuning;
};

}  // namespace Pegloom::Levels
