#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ad_sdk.h"
#include "platform/container.h"
#include "platform/events.h"
#include "platform/publisher_kit.h"

namespace Pegloom {

// The game's injectable advert service over the static facade: interstitials at the breaks of play and
// rewarded videos the player chose to watch, each attempt from a cleared slot.
class RewardedAdWrapper : public IInitializable {
public:
    RewardedAdWrapper(IAdSdk& sdk, IPublisherKit& kit) : _sdk(sdk), _kit(kit) {}
    ~RewardedAdWrapper() override;
    RewardedAdWrapper(const RewardedAdWrapper&) = delete;
    RewardedAdWrapper& operator=(const RewardedAdWrapper&) = delete;

    Event<> OnRewardVideoLoaded;
    // Whether the reward was granted, for a video this service asked for.
    Event<bool> OnRewardVideoClosed;

    // Listens to the SDK's rewarded-video-loaded notice for the rest of the run.
    void Initialize() override;
    // Asks the kit only; the attempt itself also needs the SDK initialised.
    bool CanShowRewardedVideo() const;
    // True: `handler` runs once when the advert has gone. False: nothing calls it; the caller goes on.
    bool TryShowInterstitial(std::int32_t levelIndex, std::function<void()> handler,
                             const std::string& placement);
    // True when the video was started, so OnRewardVideoClosed will follow. False: no close report comes,
    // and a caller that subscribed for one should unsubscribe at once.
    bool ShowRewardedVideo(std::int32_t levelIndex, const std::string& placement);

private:
    void AdsHiddenHandler();

    IAdSdk& _sdk;
    IPublisherKit& _kit;
    EventToken _loadedToken;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Pegloom
