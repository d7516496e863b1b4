/*
 * Adds a reward to the base container's show and hide cycle: the request's reward event is stored,
 * then passed on to listeners. The overrides hook into the base's Setup and Dispose.
 */
#pragma once
#include <optional>

#include "ads/ads_container.h"

namespace Pegloom {

// A rewarded-video attempt; remembers whether, and which, reward came, even after disposal.
class RewardedContainer : public AdsContainer {
public:
    RewardedContainer(const AdsPlatform& platform, std::shared_ptr<AdRequest> request,
                      std::function<void()> onHidden);
    ~RewardedContainer() override;

    bool RewardRecieved() const { return _rewardRecieved; }
    const std::optional<AdReward>& Reward() const { return _reward; }
    // Replaces the stored reward only: RewardRecieved keeps its answer, and no event is raised.
    void SetReward(std::optional<AdReward> reward) { _reward = std::move(reward); }

    Event<const AdReward&> OnRewardRecieved;

    bool CanShow() const override;

protected:
    void Show() override;
    void Subscribe() override;
    void Unsubscribe() override;

    void RecievedReward(const std::string& adId, const AdReward& reward);

private:
    bool _rewardRecieved = false;
    std::optional<AdReward> _reward;
    EventToken _rewardToken;
};

}  // namespace Pegloom
