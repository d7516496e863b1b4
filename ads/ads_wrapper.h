#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ads/ads_container_holder.h"
#include "ads/ads_platform.h"
#include "platform/scene.h"

namespace Pegloom {

// The one static facade of the game: adverts through a holder created on first use. The application binds
// it to the scene and the ad platform at start-up; unbound, it refuses everything.
class AdsWrapper {
public:
    AdsWrapper() = delete;

    static void Bind(Scene& scene, const AdsPlatform& platform);
    // Forgets the holder (destroying its object if the scene is still there) and the platform.
    static void Unbind();

    // Creates the holder first when there is none or it has been destroyed; empty while unbound.
    static AdsContainerHolder* AdsHolder();
    static bool EmulateNoInternet();
    static bool BannerEnabled();

    static bool TryShowInterstitial(std::int32_t level, std::function<void()> onAdsHidden,
                                    const std::string& placement,
                                    const std::optional<AdEventParameter>& eventParams = std::nullopt);
    static bool TryShowRewarded(std::int32_t level, std::function<void()> onAdsHidden,
                                const std::string& placement,
                                const std::optional<AdEventParameter>& eventParams = std::nullopt);
    static void ClearInterstitial();
    static void ClearRewarded();
    // Stays valid after the video has closed, up to the next clear of the rewarded slot.
    static bool IsRewardRecieved();

    static bool CanShowBanner();
    static bool TryShowBanner();
    // Each call makes its own awaiter, unless adverts are off.
    static void WaitForBannerReadyAndShow();

private:
    static void HolderDestroyHandler();
};

}  // namespace Pegloom
