#pragma once
#include <string>
#include <string_view>

#include "platform/result.h"
#include "profile/player_profile.h"

namespace Pegloom::Profile {

// A profile as JSON text, keyed by the names the profile file stores, in file order: `_coinsCount`,
// `_levelResults` (each `_levelName`, `_playCount`, `_wrongStagesColors` → each `_wrongBeadColors` → each
// `Row`, `Column`, `ColorIndex`, and `_coinsCount`), `_decorList`, `_rewardList`, `_soundOn`, `_vibroOn`,
// `_canBuyDecorForReward`. The coin callback is left out: it holds nothing. Text in and out, so that only
// this file's source compiles the JSON library.
class ProfileJson {
public:
    // One object indented by two spaces, without a final line break. Never throws: bytes of a name that
    // are not UTF-8 are written as U+FFFD.
    static std::string ToText(const PlayerProfile& profile);
    // A new profile from an object of that form. A key left out keeps the record's default value; text
    // that is not JSON (or gives a key twice in one object), an unknown key or a value of the wrong type
    // is refused with where it sits ("_levelResults[0]._playCount: ...").
    static Result<PlayerProfile> FromText(std::string_view text);
};

}  // namespace Pegloom::Profile
