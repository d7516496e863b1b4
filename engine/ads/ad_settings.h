#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/ads/ad_reward.h"
#include "engine/ads/publisher_kit.h"

namespace Loom {

// Mixed fills every other load attempt, so a short session meets both answers.
enum class AdFill { Fill, NoFill, Mixed };

struct AdUnitSettings {
    AdFill fill = AdFill::Fill;
    float loadSeconds = 1;  // per load attempt; a no-fill tries again after as long
};

// How the emulated network behaves. All delays are in real (unscaled) seconds: while a full-screen advert
// is up the game's time scale is 0.
struct AdSettings {
    bool enabled = true;  // off: the SDK never initialises, so nothing is ever ready
    float initSeconds = 1;
    AdUnitSettings interstitial;
    AdUnitSettings rewarded;
    AdUnitSettings banner;
    bool failToDisplay = false;  // every full-screen show fails instead of displaying
    float advertSeconds = 5;     // countdown of a full-screen advert
    std::int32_t interstitialStartLevel = 0;
    AdReward reward{"reward", 1};

    ConsentStatus consentStatus = ConsentStatus::NotSet;
    bool consentFlowCompleted = false;
    bool adConsentGranted = false;
    bool analyticsConsentGranted = false;

    std::map<std::string, std::string> remoteVariables;
};

}  // namespace Loom
