#pragma once
#include <string>

#include "platform/content.h"
#include "profile/player_profile.h"

namespace Pegloom::Profile {

// A profile as JSON, keyed by the names the profile file stores, in file order: `_coinsCount`,
// `_levelResults` (each `_levelName`, `_playCount`, `_wrongStagesColors` → each `_wrongBeadColors` → each
// `Row`, `Column`, `ColorIndex`, and `_coinsCount`), `_decorList`, `_rewardList`, `_soundOn`, `_vibroOn`,
// `_canBuyDecorForReward`. The coin callback is left out: it holds nothing.
class ProfileJson {
public:
    static OrderedJson ToJson(const PlayerProfile& profile);
    // Fills `profile`, a new one, from an object of that form. A key left out keeps the record's default
    // value; an unknown key or a value of the wrong type is refused with its path ("_levelResults[0].
    // _playCount: ...") in `error`.
    static bool FromJson(const Json& json, PlayerProfile& profile, std::string& error);
};

}  // namespace Pegloom::Profile
