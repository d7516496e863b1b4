#pragma once
#include <optional>
#include <vector>

#include "flow/prefabs_settings.h"
#include "levels/content_fault.h"
#include "levels/level_content.h"
#include "screens/reward_settings.h"

namespace Pegloom::Screens {

// The reward catalogue of the content, once the scene has built the tool skins: each entry's levels from
// the content and its skin from the templates. A skin reward must name a tool's skin other than its
// default (entry 0), which every player has. Nothing when an entry does not resolve, with a fault of
// "rewards.json" for each one added to `faults`.
std::optional<RewardSettings> BuildRewardSettings(const Levels::LevelContent& content,
                                                  const PrefabsSettings& prefabs,
                                                  std::vector<Levels::ContentFault>& faults);

}  // namespace Pegloom::Screens
