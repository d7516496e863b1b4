#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/ads/ad_kind.h"
#include "engine/ads/ad_reward.h"

namespace Loom {

// What the test advert shows.
struct AdvertView {
    AdKind kind = AdKind::Interstitial;
    std::string placement;
    std::int32_t level = 0;
    float seconds = 0;               // the whole countdown
    std::optional<AdReward> reward;  // rewarded adverts: what watching to the end grants
};

// The viewer's input on the test advert since the last poll.
struct AdvertInput {
    bool close = false;
    bool click = false;
};

enum class ConsentAnswer { None, AcceptAll, RejectAll, AdsOnly, AnalyticsOnly, Dismiss };

// Shows what the emulated network puts on screen and reports what the viewer does. The network owns all
// timing and state; a presenter only draws and collects input, polled once a frame.
class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    virtual void ShowAdvert(const AdvertView& view) = 0;
    virtual void UpdateAdvert(float secondsLeft) = 0;
    virtual void HideAdvert() = 0;
    virtual AdvertInput PollAdvert() = 0;

    virtual void ShowBanner() = 0;

    // Opens the dialog, or turns it to another prompt while open.
    virtual void ShowConsent(int prompt) = 0;
    virtual void HideConsent() = 0;
    virtual ConsentAnswer PollConsent() = 0;
};

}  // namespace Loom
