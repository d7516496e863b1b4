#pragma once
#include <vector>

#include "levels/content_fault.h"
#include "levels/level_content.h"

namespace Pegloom::ContentReading {
struct ContentDocument;
}

namespace Pegloom::Levels {

// Reads the reward catalogue, {"rewards": [offers in order of preference]}, and checks what the levels can
// tell: each offer follows a regular level, a level reward is a bonus level, no reward is offered twice.
// `levels` is null when the levels themselves have faults; their names are then left unchecked, since a
// level whose file has a fault would seem to be missing. Only faultless entries are returned; every fault
// found is added to the list.
std::vector<LevelContent::RewardEntry> ReadRewardEntries(const ContentReading::ContentDocument& document,
                                                         const LevelContent* levels,
                                                         std::vector<ContentFault>& faults);

}  // namespace Pegloom::Levels
