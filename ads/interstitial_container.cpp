/*
 * Shows an interstitial through the publisher kit when the SDK, the kit and the request's level
 * all allow it.
 */
#include "ads/interstitial_container.h"

#include <utility>

namespace Pegloom {

InterstitialContainer::InterstitialContainer(const AdsPlatform& platform, std::shared_ptr<AdRequest> request,
                                             std::function<void()> onHidden)
    : AdsContainer(platform) {
    Setup(std::move(request), std::move(onHidden));
}

bool InterstitialContainer::CanShow() const {
    const IPublisherKit& kit = Platform().kit;
    // Without a request there is no level to compare, so that test passes.
    return AdsContainer::CanShow() && kit.IsInterstitialReady() &&
           (!Request() || Request()->Level() >= kit.InterstitialStartLevel());
}

void InterstitialContainer::Show() {
    Platform().kit.ShowInterstitial(Request(), -1);
}

}  // namespace Pegloom
