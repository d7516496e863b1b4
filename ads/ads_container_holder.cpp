/*
 * Starts full-screen adverts, one attempt at a time for each kind. Both show methods run one
 * template on their own slot and switch: it builds a request, wraps it in a container, stores that
 * and only then asks whether it can show. A container disposed of after its advert no longer
 * blocks the next attempt.
 */
#include "ads/ads_container_holder.h"

namespace Pegloom {

AdsContainerHolder::AdsContainerHolder(const AdsContainerHolder& other)
    : ComponentOf<AdsContainerHolder>(other),
      _platform(other._platform),
      _pauseOnAdsShow(other._pauseOnAdsShow),
      _emulateNoInternet(other._emulateNoInternet),
      _interstitialEnabled(other._interstitialEnabled),
      _rvEnabled(other._rvEnabled),
      _bannerEnabled(other._bannerEnabled) {}

template <class C>
bool AdsContainerHolder::TryShow(std::shared_ptr<C>& slot, bool enabled, std::int32_t level,
                                 std::function<void()> onAdsHidden, const std::string& placement,
                                 const std::optional<AdEventParameter>& eventParams) {
    if (!enabled) return false;
    bool alreadyHasAds = slot && !slot->Disposed();
    if (alreadyHasAds || _emulateNoInternet) return false;
    std::shared_ptr<AdRequest> request = _platform.kit.NewAdRequest();
    auto container = std::make_shared<C>(_platform, request, std::move(onAdsHidden));
    // Must precede CanShow, which for an interstitial compares this level with the kit's start
    // level: level 3 under a start level of 5 is refused.
    request->SetLevel(level);
    request->SetPlacement(placement);
    container->SetPauseOnShow(_pauseOnAdsShow);
    if (eventParams) request->SetEventParameter(eventParams->first, eventParams->second);
    // Stored before the show, so that code run during it finds the slot taken.
    slot = container;
    // A refused container stays in its slot and blocks its kind until it is cleared.
    if (!container->CanShow()) return false;
    container->ShowWithPause();
    return true;
}

bool AdsContainerHolder::TryShowInterstitial(std::int32_t level, std::function<void()> onAdsHidden,
                                             const std::string& placement,
                                             const std::optional<AdEventParameter>& eventParams) {
    return TryShow(_interstitial, _interstitialEnabled, level, std::move(onAdsHidden), placement,
                   eventParams);
}

bool AdsContainerHolder::TryShowRewarded(std::int32_t level, std::function<void()> onAdsHidden,
                                         const std::string& placement,
                                         const std::optional<AdEventParameter>& eventParams) {
    return TryShow(_rv, _rvEnabled, level, std::move(onAdsHidden), placement, eventParams);
}

// Dispose comes first because another owner may still hold the container, and dropping this
// pointer alone would then leave the game paused.
void AdsContainerHolder::ClearInterstitial() {
    if (_interstitial) _interstitial->Dispose();
    _interstitial.reset();
}

void AdsContainerHolder::ClearRewarded() {
    if (_rv) _rv->Dispose();
    _rv.reset();
}

void AdsContainerHolder::TryRetrieveRemoteVariables(IRemoteVariables& instance) {
    if (_platform.kit.IsAdLayerInitialized()) _platform.kit.FillRemoteVariables(instance);
}

// Both slots are emptied before listeners hear of the end.
void AdsContainerHolder::OnDestroy() {
    ClearInterstitial();
    ClearRewarded();
    OnPendingDestroy.Raise();
}

}  // namespace Pegloom
