#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_presenter.h"
#include "engine/ads/ad_sdk.h"
#include "engine/ads/ad_settings.h"
#include "engine/ads/ad_unit_loader.h"
#include "engine/ads/analytics_log.h"
#include "engine/ads/publisher_kit.h"
#include "engine/loop/world.h"

namespace Loom {

// The ad SDK and publisher kit we can run here: no network, adverts filled (or not) as the settings say,
// shown through a presenter. Runs at the input point of each frame on unscaled time, so its countdowns go
// on while a full-screen advert holds the game's time scale at 0. Callbacks of a show come on later frames,
// as a real SDK's do, and a reward always comes before its hidden callback.
class EmulatedAdNetwork : public FrameSystem, public IAdSdk, public IPublisherKit {
public:
    static constexpr const char* kInterstitialUnit = "emulated-interstitial";
    static constexpr const char* kRewardedUnit = "emulated-rewarded";
    static constexpr const char* kBannerUnit = "emulated-banner";

    // Joins the world's frame; the world must outlive the network.
    EmulatedAdNetwork(World& world, AdSettings settings, IAdPresenter& presenter);
    ~EmulatedAdNetwork() override;
    EmulatedAdNetwork(const EmulatedAdNetwork&) = delete;
    EmulatedAdNetwork& operator=(const EmulatedAdNetwork&) = delete;

    // Changes apply from the next load attempt or show.
    AdSettings& Settings() { return _settings; }
    const AnalyticsLog& Log() const { return _log; }
    // A full-screen show is waiting for its first callback or on screen.
    bool HasShowInProgress() const { return _current.has_value() || !_pending.empty(); }

    void OnInput(World& world) override;

    bool IsInitialized() const override { return _initialized; }
    Event<const std::string&>& OnRewardedVideoLoaded() override { return _rewardedLoaded; }

    std::shared_ptr<AdRequest> NewAdRequest() override { return std::make_shared<AdRequest>(); }
    bool IsInterstitialReady() const override { return _interstitial.Ready(); }
    bool IsRewardedReady() const override { return _rewarded.Ready(); }
    void ShowInterstitial(std::shared_ptr<AdRequest> request, int level) override;
    void ShowRewarded(std::shared_ptr<AdRequest> request, int level) override;
    std::int32_t InterstitialStartLevel() const override { return _settings.interstitialStartLevel; }

    bool IsBannerReady() const override { return _banner.Ready(); }
    bool IsBannerShowing() const override { return _bannerShowing; }
    void ShowBanner(std::shared_ptr<AdRequest> request) override;

    bool IsAdLayerInitialized() const override { return _initialized; }
    void FillRemoteVariables(IRemoteVariables& target) override;

    ConsentStatus GetConsentStatus() const override { return _settings.consentStatus; }
    bool IsConsentFlowCompleted() const override { return _settings.consentFlowCompleted; }
    bool IsAdConsentGranted() const override { return _settings.adConsentGranted; }
    bool IsAnalyticsConsentGranted() const override { return _settings.analyticsConsentGranted; }
    void ShowConsentScreen() override { _consentOpen = true; }
    void ShowConsentPrompt(int prompt) override;

    void LevelStart(const std::string& levelName) override;
    void LevelComplete(const std::string& levelName, std::optional<int> score) override;

private:
    struct Show {
        std::shared_ptr<AdRequest> request;
        AdKind kind = AdKind::Interstitial;
        int error = 0;  // non-zero: this show fails with that code
        float left = 0;
    };

    AdUnitLoader& Loader(AdKind kind);
    const AdUnitSettings& UnitSettings(AdKind kind) const;
    const char* UnitId(AdKind kind) const;
    void RequestShow(AdKind kind, std::shared_ptr<AdRequest> request);
    void UpdateLoading(float delta);
    void DeliverPending();
    void UpdateAdvert(float delta);
    void Finish(std::string_view outcome, bool rewarded);
    void UpdateConsent();

    World& _world;
    AdSettings _settings;
    IAdPresenter& _presenter;
    AnalyticsLog _log;
    Event<const std::string&> _rewardedLoaded;
    bool _initialized = false;
    float _sinceStart = 0;
    AdUnitLoader _interstitial;
    AdUnitLoader _rewarded;
    AdUnitLoader _banner;
    std::vector<Show> _pending;
    std::optional<Show> _current;
    bool _bannerShowing = false;
    bool _consentOpen = false;
};

}  // namespace Loom
