#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_request.h"
#include "engine/ads/remote_variables.h"

namespace Loom {

// Whether consent rules apply to this player, as the kit has determined it.
enum class ConsentStatus { NotSet, Applies, DoesNotApply, NotYetKnown };

// The publisher's kit in front of the mediation SDK: ad requests and their shows, readiness, the banner,
// remote variables, consent and analytics. A real adapter implements this over the vendor's kit.
class IPublisherKit {
public:
    virtual ~IPublisherKit() = default;

    virtual std::shared_ptr<AdRequest> NewAdRequest() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedReady() const = 0;
    // `level` beside the request is a legacy argument; callers pass -1 and let the request carry it.
    virtual void ShowInterstitial(std::shared_ptr<AdRequest> request, int level) = 0;
    virtual void ShowRewarded(std::shared_ptr<AdRequest> request, int level) = 0;
    // Interstitials are for players who have reached this level.
    virtual std::int32_t InterstitialStartLevel() const = 0;

    virtual bool IsBannerReady() const = 0;
    virtual bool IsBannerShowing() const = 0;
    // The request may be empty.
    virtual void ShowBanner(std::shared_ptr<AdRequest> request) = 0;

    virtual bool IsAdLayerInitialized() const = 0;
    virtual void FillRemoteVariables(IRemoteVariables& target) = 0;

    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual bool IsConsentFlowCompleted() const = 0;
    virtual bool IsAdConsentGranted() const = 0;
    virtual bool IsAnalyticsConsentGranted() const = 0;
    virtual void ShowConsentScreen() = 0;
    // What each prompt asks is the kit's business.
    virtual void ShowConsentPrompt(int prompt) = 0;

    virtual void LevelStart(const std::string& levelName) = 0;
    virtual void LevelComplete(const std::string& levelName, std::optional<int> score) = 0;
};

}  // namespace Loom
