#include "services/rewarded_ad_wrapper.h"

#include <utility>

#include "ads/ads_wrapper.h"

namespace Pegloom {

// The SDK outlives the game's services only on a good day; never leave it a dangling listener.
RewardedAdWrapper::~RewardedAdWrapper() {
    _sdk.OnRewardedVideoLoaded().Unsubscribe(_loadedToken);
}

void RewardedAdWrapper::Initialize() {
    if (_loadedToken) return;
    _loadedToken = _sdk.OnRewardedVideoLoaded().Subscribe([this](const std::string&) {
        if (OnRewardVideoLoaded.HasListeners()) OnRewardVideoLoaded.Raise();
    });
}

bool RewardedAdWrapper::CanShowRewardedVideo() const {
    return _kit.IsRewardedReady();
}

bool RewardedAdWrapper::TryShowInterstitial(std::int32_t levelIndex, std::function<void()> handler,
                                            const std::string& placement) {
    AdsWrapper::ClearInterstitial();
    return AdsWrapper::TryShowInterstitial(levelIndex, std::move(handler), placement, std::nullopt);
}

bool RewardedAdWrapper::ShowRewardedVideo(std::int32_t levelIndex, const std::string& placement) {
    AdsWrapper::ClearRewarded();
    // The facade may call back after this service is gone (the holder outlives it at shutdown).
    std::weak_ptr<bool> alive = _alive;
    return AdsWrapper::TryShowRewarded(
        levelIndex,
        [this, alive] {
            if (alive.lock()) AdsHiddenHandler();
        },
        placement, std::nullopt);
}

void RewardedAdWrapper::AdsHiddenHandler() {
    if (OnRewardVideoClosed.HasListeners()) OnRewardVideoClosed.Raise(AdsWrapper::IsRewardRecieved());
}

}  // namespace Pegloom
