#pragma once
#include "ads/ads_container.h"

namespace Pegloom {

// An interstitial attempt; refused below the kit's interstitial start level.
class InterstitialContainer : public AdsContainer {
public:
    InterstitialContainer(const AdsPlatform& platform, std::shared_ptr<AdRequest> request,
                          std::function<void()> onHidden);

    bool CanShow() const override;

protected:
    void Show() override;
};

}  // namespace Pegloom
