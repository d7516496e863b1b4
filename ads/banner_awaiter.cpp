#include "ads/banner_awaiter.h"

#include "ads/ads_wrapper.h"

namespace Pegloom {

// The game runs in one scene for the whole run, so there is no scene change for the awaiter to survive.
void BannerAwaiter::OnStart() {
    StartRoutine(WaitAndShow());
}

Routine BannerAwaiter::WaitAndShow() {
    co_await WaitFrame();
    co_await WaitUntil([] { return AdsWrapper::CanShowBanner(); });
    AdsWrapper::TryShowBanner();
    gameObject().scene().Destroy(gameObject());
}

}  // namespace Pegloom
