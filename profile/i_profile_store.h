#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "profile/player_profile.h"

namespace Pegloom::Profile {

// What a store holds at start-up: nothing the first time, else the profile it read.
using StoredProfile = std::optional<PlayerProfile>;

// Where the profile is kept between runs: read once at start-up, written whole after every change. The
// provider above it decides when to save and what to do when the store fails.
class IProfileStore {
public:
    virtual ~IProfileStore() = default;

    // Nothing when there is no stored profile yet; a failure, with the reason, when what is stored cannot be
    // read or is not a profile.
    virtual Result<StoredProfile> Load() = 0;
    // Replaces what is stored with `profile`, whole. Runs on the frame thread after every change: the one
    // place where writing could move to a thread of its own.
    virtual Status Save(const PlayerProfile& profile) = 0;
    // Moves what could not be read out of the way, replacing what an earlier move left there, so that the
    // progress in it can be recovered by hand and a save does not replace it.
    virtual Status MoveAside() = 0;

    // For messages: where the profile is stored, the name it is moved aside to, and what log lines call it
    // ("profile").
    virtual const std::string& Path() const = 0;
    virtual std::string_view UnreadableFileName() const = 0;
    virtual std::string_view Name() const = 0;
};

}  // namespace Pegloom::Profile
