#pragma once

namespace Pegloom::AdPlacements {

// The placement texts written into advert requests; a studio matches on them exactly.
inline constexpr const char* kIroningStarted = "Ironing started";
inline constexpr const char* kStageCraftComplete = "Stage craft complete";
inline constexpr const char* kCoinsCollect = "Coins collect button clicked";
inline constexpr const char* kCoinsX2Collect = "Coins X2 collect button clicked";
inline constexpr const char* kPurchaseByReward = "Purchase by reward button clicked";
inline constexpr const char* kGetIt = "Get it button clicked";

}  // namespace Pegloom::AdPlacements
