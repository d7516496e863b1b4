/*
 * Plays a rewarded video through the publisher kit and records the reward. The base's Setup and
 * Dispose call the overrides here, which add the reward event to the base's subscriptions.
 */
#include "ads/rewarded_container.h"

#include <utility>

namespace Pegloom {

RewardedContainer::RewardedContainer(const AdsPlatform& platform, std::shared_ptr<AdRequest> request,
                                     std::function<void()> onHidden)
    : AdsContainer(platform) {
    Setup(std::move(request), std::move(onHidden));
}

// Here, not only in the base: by the base destructor this class's Unsubscribe is gone.
RewardedContainer::~RewardedContainer() {
    Dispose();
}

bool RewardedContainer::CanShow() const {
    return AdsContainer::CanShow() && Platform().kit.IsRewardedReady();
}

void RewardedContainer::Show() {
    Platform().kit.ShowRewarded(Request(), -1);
}

void RewardedContainer::Subscribe() {
    AdsContainer::Subscribe();
    _rewardToken = Request()->OnReceivedReward.Subscribe(
        [this](const std::string& id, const AdReward& reward) { RecievedReward(id, reward); });
}

void RewardedContainer::Unsubscribe() {
    AdsContainer::Unsubscribe();
    // Needs the request, so Dispose runs this before letting the request go.
    Request()->OnReceivedReward.Unsubscribe(_rewardToken);
}

void RewardedContainer::RecievedReward(const std::string&, const AdReward& reward) {
    // Both are stored before the event, so a listener that asks the container finds the reward.
    _reward = reward;
    _rewardRecieved = true;
    OnRewardRecieved.Raise(reward);
}

}  // namespace Pegloom
