/*
 * Builds reward entries and finds the name each one goes by. The two factories fill either the
 * level or the skin and leave the other null, and RewardName follows the type to the filled one.
 * Levels are held by shared pointer, so an entry keeps its levels alive.
 */
#include "screens/reward_item_config.h"

#include <utility>

#include "flow/skin_prefab.h"

namespace Pegloom::Screens {

// Stores what it is given without checking that the type matches the filled field; ForLevel and
// ForSkin are what keep the two paired.
RewardItemConfig::RewardItemConfig(std::shared_ptr<const Levels::Config::LevelConfig> showAfterLevel,
                                   Screens::RewardType rewardType, Ref<GameObject> skinPrefab,
                                   std::shared_ptr<const Levels::Config::LevelConfig> levelConfig,
                                   std::string backgroundSprite)
    : _showAfterLevel(std::move(showAfterLevel)),
      _rewardType(rewardType),
      _skinPrefab(std::move(skinPrefab)),
      _levelConfig(std::move(levelConfig)),
      _backgroundSprite(std::move(backgroundSprite)) {}

RewardItemConfig RewardItemConfig::ForLevel(std::shared_ptr<const Levels::Config::LevelConfig> showAfterLevel,
                                            std::shared_ptr<const Levels::Config::LevelConfig> bonusLevel,
                                            std::string backgroundSprite) {
    return RewardItemConfig(std::move(showAfterLevel), Screens::RewardType::Level, nullptr,
                            std::move(bonusLevel), std::move(backgroundSprite));
}

RewardItemConfig RewardItemConfig::ForSkin(std::shared_ptr<const Levels::Config::LevelConfig> showAfterLevel,
                                           Ref<GameObject> skinPrefab, std::string backgroundSprite) {
    return RewardItemConfig(std::move(showAfterLevel), Screens::RewardType::Skin, std::move(skinPrefab),
                            nullptr, std::move(backgroundSprite));
}

// The view owns no characters, so it is good only as long as the string it was taken from.
std::string_view RewardItemConfig::RewardName() const {
    if (_rewardType == Screens::RewardType::Level)
        return _levelConfig ? std::string_view(_levelConfig->LevelName()) : std::string_view();
    const GameObject* skin = _skinPrefab.Get();
    // Read from the template itself, so a name can be had without an instance in the scene.
    const Pegloom::SkinPrefab* prefab = skin ? skin->GetComponent<Pegloom::SkinPrefab>() : nullptr;
    return prefab ? std::string_view(prefab->SkinName()) : std::string_view();
}

}  // namespace Pegloom::Screens
