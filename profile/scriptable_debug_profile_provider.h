#pragma once
#include <string>
#include <string_view>

#include "profile/profile_provider.h"

namespace Pegloom::Profile {

// The profile of development mode (`--dev`): "debug_profile.json" in the data folder, a file a developer
// may read and edit between runs (the form of ProfileJson). It is read when the provider is created and
// written after every change (ProfileProvider over a JsonProfileStore); it never touches the player's
// profile file. An unreadable debug profile is moved aside to "debug_profile.json.unreadable" (numbered
// when that is taken), like the real one, so a hand edit gone wrong is kept.
class ScriptableDebugProfileProvider : public ProfileProvider {
public:
    static constexpr std::string_view kFileName = "debug_profile.json";
    static constexpr std::string_view kUnreadableFileName = "debug_profile.json.unreadable";

    explicit ScriptableDebugProfileProvider(const std::string& dataFolder);

    // Back to a new profile (and so the file). Coin subscribers stay subscribed and are not told.
    using ProfileProvider::ResetProfile;

    // True while the file lags behind the profile in memory because writing it fails or is off (Flush()
    // first to know about the latest change).
    bool WriteFailing() const { return SaveFailing(); }
};

}  // namespace Pegloom::Profile
