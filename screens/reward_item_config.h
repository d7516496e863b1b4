#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "levels/level_config.h"
#include "platform/scene.h"
#include "screens/reward_type.h"

namespace Pegloom::Screens {

// One offer of the reward catalogue: after which regular level it is first offered, and what it gives.
// Only the field of the entry's kind is read: the bonus level of a Level entry, the skin template of any
// other. Names inside are spelt in full, since the accessors share their names with the types.
class RewardItemConfig {
public:
    RewardItemConfig(std::shared_ptr<const Levels::Config::LevelConfig> showAfterLevel,
                     Screens::RewardType rewardType, Ref<GameObject> skinPrefab,
                     std::shared_ptr<const Levels::Config::LevelConfig> levelConfig,
                     std::string backgroundSprite);

    static RewardItemConfig ForLevel(std::shared_ptr<const Levels::Config::LevelConfig> showAfterLevel,
                                     std::shared_ptr<const Levels::Config::LevelConfig> bonusLevel,
                                     std::string backgroundSprite = {});
    // `skinPrefab`: a tool skin's template, carrying a SkinPrefab.
    static RewardItemConfig ForSkin(std::shared_ptr<const Levels::Config::LevelConfig> showAfterLevel,
                                    Ref<GameObject> skinPrefab, std::string backgroundSprite = {});

    const Levels::Config::LevelConfig* ShowAfterLevel() const { return _showAfterLevel.get(); }
    Screens::RewardType RewardType() const { return _rewardType; }
    GameObject* SkinPrefab() const { return _skinPrefab.Get(); }
    const Levels::Config::LevelConfig* LevelConfig() const { return _levelConfig.get(); }
    // A sprite of the UI atlas shown behind the reward; empty for the reward screen's own.
    const std::string& BackgroundSprite() const { return _backgroundSprite; }

    // The name the profile records the reward under: the bonus level's name, or the skin's. Empty only for
    // an entry no content may author (no level, or a template without a SkinPrefab).
    std::string_view RewardName() const;

private:
    std::shared_ptr<const Levels::Config::LevelConfig> _showAfterLevel;
    Screens::RewardType _rewardType;
    Ref<GameObject> _skinPrefab;
    std::shared_ptr<const Levels::Config::LevelConfig> _levelConfig;
    std::string _backgroundSprite;
};

}  // namespace Pegloom::Screens
