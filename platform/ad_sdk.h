#pragma once
// The ad mediation SDK: initialisation, the rewarded-video-loaded notice, the reward record.
#include "engine/ads/ad_reward.h"
#include "engine/ads/ad_sdk.h"

namespace Pegloom {
using Loom::AdReward;
using Loom::IAdSdk;
}  // namespace Pegloom
