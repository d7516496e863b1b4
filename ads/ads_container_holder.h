#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ads/ads_platform.h"
#include "ads/interstitial_container.h"
#include "ads/rewarded_container.h"
#include "platform/events.h"
#include "platform/scene.h"

namespace Pegloom {

// The one analytics parameter an advert request may carry: name and value.
using AdEventParameter = std::pair<std::string, std::string>;

// Keeps at most one live container of each advert kind and the advert switches, builds each attempt's ad
// request, and refuses an attempt while an earlier one of its kind is still alive.
class AdsContainerHolder : public ComponentOf<AdsContainerHolder> {
public:
    explicit AdsContainerHolder(const AdsPlatform& platform) : _platform(platform) {}
    // A copy takes the switches, never the adverts of the original.
    AdsContainerHolder(const AdsContainerHolder& other);

    bool PauseOnAdsShow() const { return _pauseOnAdsShow; }
    void SetPauseOnAdsShow(bool value) { _pauseOnAdsShow = value; }
    bool EmulateNoInternet() const { return _emulateNoInternet; }
    void SetEmulateNoInternet(bool value) { _emulateNoInternet = value; }
    bool InterstitialEnabled() const { return _interstitialEnabled; }
    void SetInterstitialEnabled(bool value) { _interstitialEnabled = value; }
    bool RVEnabled() const { return _rvEnabled; }
    void SetRVEnabled(bool value) { _rvEnabled = value; }
    bool BannerEnabled() const { return _bannerEnabled; }
    void SetBannerEnabled(bool value) { _bannerEnabled = value; }

    // The current container of each kind, live or disposed; empty before the first attempt or after a clear.
    const std::shared_ptr<InterstitialContainer>& Interstitial() const { return _interstitial; }
    const std::shared_ptr<RewardedContainer>& RV() const { return _rv; }

    Event<> OnPendingDestroy;

    // True when the advert was asked to show; `onAdsHidden` then comes once, when it has gone. False calls
    // nothing back.
    bool TryShowInterstitial(std::int32_t level, std::function<void()> onAdsHidden,
                             const std::string& placement,
                             const std::optional<AdEventParameter>& eventParams);
    bool TryShowRewarded(std::int32_t level, std::function<void()> onAdsHidden, const std::string& placement,
                         const std::optional<AdEventParameter>& eventParams);
    // Disposes of the slot's container (restoring the time scale if it paused the game) and empties it.
    void ClearInterstitial();
    void ClearRewarded();

    void TryRetrieveRemoteVariables(IRemoteVariables& instance);

    void OnDestroy() override;

private:
    template <class C>
    bool TryShow(std::shared_ptr<C>& slot, bool enabled, std::int32_t level,
                 std::function<void()> onAdsHidden, const std::string& placement,
                 const std::optional<AdEventParameter>& eventParams);

    AdsPlatform _platform;
    bool _pauseOnAdsShow = true;
    bool _emulateNoInternet = false;
    bool _interstitialEnabled = true;
    bool _rvEnabled = true;
    bool _bannerEnabled = true;
    std::shared_ptr<InterstitialContainer> _interstitial;
    std::shared_ptr<RewardedContainer> _rv;
};

}  // namespace Pegloom
