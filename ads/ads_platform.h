#pragma once
#include "platform/ad_sdk.h"
#include "platform/game_time.h"
#include "platform/publisher_kit.h"

namespace Pegloom {

// What the advert layer reaches: the mediation SDK, the publisher kit, and the game time it pauses.
struct AdsPlatform {
    IAdSdk& sdk;
    IPublisherKit& kit;
    GameTime& time;
};

}  // namespace Pegloom
