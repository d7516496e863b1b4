/*
 * Routes the game's advert calls through one process-wide state that Bind fills and Unbind
 * empties. Full-screen calls go to a holder component that AdsHolder finds or creates in the bound
 * scene; banner calls take only their switches from it and go straight to the kit. When the holder
 * is destroyed by other hands, its event clears the stored reference, and the next call makes
 * another.
 */
#include "ads/ads_wrapper.h"

#include <utility>

#include "ads/banner_awaiter.h"

namespace Pegloom {

namespace {

struct Facade {
    Scene* scene = nullptr;
    std::optional<AdsPlatform> platform;
    Ref<AdsContainerHolder> holder;
    EventToken destroyToken;
};

Facade& State() {
    static Facade facade;
    return facade;
}

}  // namespace

void AdsWrapper::Bind(Scene& scene, const AdsPlatform& platform) {
    Unbind();
    Facade& f = State();
    f.scene = &scene;
    // emplace, because a struct of references cannot be assigned.
    f.platform.emplace(platform);
}

void AdsWrapper::Unbind() {
    Facade& f = State();
    if (AdsContainerHolder* holder = f.holder.Get()) {
        // Dropped before Destroy, so that the dying holder's event cannot reach
        // HolderDestroyHandler and wipe what a later Bind has set up.
        holder->OnPendingDestroy.Unsubscribe(f.destroyToken);
        f.scene->Destroy(holder->gameObject());
    }
    f.holder.Reset();
    f.destroyToken = {};
    f.platform.reset();
    f.scene = nullptr;
}

AdsContainerHolder* AdsWrapper::AdsHolder() {
    Facade& f = State();
    if (!f.scene) return nullptr;
    if (AdsContainerHolder* holder = f.holder.Get()) return holder;
    GameObject& object = f.scene->CreateObject("AdsContainerHolder");
    // A replacement holder starts with default switches: values set on the one before it are lost.
    auto& holder = object.AddComponent<AdsContainerHolder>(*f.platform);
    f.destroyToken = holder.OnPendingDestroy.Subscribe([] { HolderDestroyHandler(); });
    f.holder = &holder;
    return &holder;
}

void AdsWrapper::HolderDestroyHandler() {
    Facade& f = State();
    if (AdsContainerHolder* holder = f.holder.Get()) holder->OnPendingDestroy.Unsubscribe(f.destroyToken);
    f.destroyToken = {};
    f.holder.Reset();
}

bool AdsWrapper::EmulateNoInternet() {
    AdsContainerHolder* holder = AdsHolder();
    return holder && holder->EmulateNoInternet();
}

bool AdsWrapper::BannerEnabled() {
    AdsContainerHolder* holder = AdsHolder();
    return holder && holder->BannerEnabled();
}

bool AdsWrapper::TryShowInterstitial(std::int32_t level, std::function<void()> onAdsHidden,
                                     const std::string& placement,
                                     const std::optional<AdEventParameter>& eventParams) {
    AdsContainerHolder* holder = AdsHolder();
    return holder && holder->TryShowInterstitial(level, std::move(onAdsHidden), placement, eventParams);
}

bool AdsWrapper::TryShowRewarded(std::int32_t level, std::function<void()> onAdsHidden,
                                 const std::string& placement,
                                 const std::optional<AdEventParameter>& eventParams) {
    AdsContainerHolder* holder = AdsHolder();
    return holder && holder->TryShowRewarded(level, std::move(onAdsHidden), placement, eventParams);
}

void AdsWrapper::ClearInterstitial() {
    if (AdsContainerHolder* holder = AdsHolder()) holder->ClearInterstitial();
}

void AdsWrapper::ClearRewarded() {
    if (AdsContainerHolder* holder = AdsHolder()) holder->ClearRewarded();
}

bool AdsWrapper::IsRewardRecieved() {
    AdsContainerHolder* holder = AdsHolder();
    // The flag belongs to the container, so a new attempt that fills the slot starts again from
    // false.
    return holder && holder->RV() && holder->RV()->RewardRecieved();
}

bool AdsWrapper::CanShowBanner() {
    // BannerEnabled is false while unbound, so past this line the platform is set.
    if (EmulateNoInternet() || !BannerEnabled()) return false;
    const AdsPlatform& p = *State().platform;
    return p.sdk.IsInitialized() && p.kit.IsBannerReady() && !p.kit.IsBannerShowing();
}

bool AdsWrapper::TryShowBanner() {
    if (!CanShowBanner()) return false;
    State().platform->kit.ShowBanner(nullptr);
    return true;
}

void AdsWrapper::WaitForBannerReadyAndShow() {
    // Checked once here; the awaiter then polls CanShowBanner, so a banner switched off later
    // keeps it waiting rather than ending it.
    if (EmulateNoInternet() || !BannerEnabled()) return;
    State().scene->CreateObject("BannerAwaiter").AddComponent<BannerAwaiter>();
}

}  // namespace Pegloom
