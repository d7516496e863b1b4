#pragma once
#include <string_view>
#include <vector>

#include "platform/container.h"
#include "profile/i_profile_provider.h"
#include "screens/reward_item_config.h"

namespace Pegloom::Screens {

// The reward catalogue: the offers in order of preference, and the rule for which one follows a completed
// level. Keeps no state; what the player has received is read from the profile.
class RewardSettings {
public:
    RewardSettings() = default;
    explicit RewardSettings(std::vector<RewardItemConfig> rewardItemConfigs);

    // Filled by the composition root. Until then nothing counts as received and no level as completed.
    void Inject(Container& container);
    void SetProfileProvider(const Profile::IProfileProvider& profileProvider) {
        _profileProvider = &profileProvider;
    }

    const std::vector<RewardItemConfig>& RewardItemConfigs() const { return _rewardItemConfigs; }

    // The offer after the regular level `levelName` (exact name) was completed: the first one not received
    // that is tied to that level; failing that, the first one not received whose level has been completed
    // before; else none (nullptr).
    const RewardItemConfig* GetAvailableReward(std::string_view levelName) const;

private:
    bool HasReward(const RewardItemConfig& item) const;
    bool IsAmongRewards(const RewardItemConfig& item) const;
    bool HasCompleted(const Levels::Config::LevelConfig& level) const;

    const Profile::IProfileProvider* _profileProvider = nullptr;
    std::vector<RewardItemConfig> _rewardItemConfigs;
};

}  // namespace Pegloom::Screens
