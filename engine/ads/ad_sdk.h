#pragma once
#include <string>

#include "engine/core/event.h"

namespace Loom {

// The ad mediation SDK as the game sees it. A real adapter implements this over the vendor's SDK.
class IAdSdk {
public:
    virtual ~IAdSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Raised with the ad unit id whenever a rewarded video has loaded, for any ad unit.
    virtual Event<const std::string&>& OnRewardedVideoLoaded() = 0;
};

}  // namespace Loom
