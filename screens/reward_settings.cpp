/*
 * Picks the offer to make after a level by walking the catalogue in order and asking the profile
 * what the player has received and completed.
 */
#include "screens/reward_settings.h"

#include <algorithm>
#include <utility>

namespace Pegloom::Screens {

RewardSettings::RewardSettings(std::vector<RewardItemConfig> rewardItemConfigs)
    : _rewardItemConfigs(std::move(rewardItemConfigs)) {}

void RewardSettings::Inject(Container& container) {
    // The profile's address is kept, so the profile must outlive its use here.
    SetProfileProvider(container.Resolve<Profile::IProfileProvider>());
}

// The result points into this object's own list and is good only as long as that list. Without a
// profile the first pass can still match, but the second cannot, as no level counts as completed.
const RewardItemConfig* RewardSettings::GetAvailableReward(std::string_view levelName) const {
    for (const RewardItemConfig& item : _rewardItemConfigs)
        if (!HasReward(item) && item.ShowAfterLevel()->LevelName() == levelName) return &item;
    // Nothing tied to this level: an offer of an earlier level the player passed by is still open.
    for (const RewardItemConfig& item : _rewardItemConfigs)
        if (!IsAmongRewards(item) && HasCompleted(*item.ShowAfterLevel())) return &item;
    return nullptr;
}

bool RewardSettings::HasReward(const RewardItemConfig& item) const {
    return _profileProvider && _profileProvider->HasReward(item.RewardName());
}

bool RewardSettings::IsAmongRewards(const RewardItemConfig& item) const {
    if (!_profileProvider) return false;
    const auto& rewards = _profileProvider->Rewards();
    return std::find(rewards.begin(), rewards.end(), item.RewardName()) != rewards.end();
}

// Any stored result counts as completed, whatever it says.
bool RewardSettings::HasCompleted(const Levels::Config::LevelConfig& level) const {
    return _profileProvider && _profileProvider->GetLevelResult(level.LevelName());
}

}  // namespace Pegloom::Screens
