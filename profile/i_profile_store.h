#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "profile/player_profile.h"

namespace Pegloom::Profile {

// What a store holds at start-up.
struct StoredProfile {
    // Nothing the first time, else the profile it read.
    std::optional<PlayerProfile> profile;
    // Why, when what stands where the profile is kept cannot be opened at all (no permission, a folder, a
    // FIFO): it is left where it is, and nothing may be saved over it.
    std::string unopenable;
};

// Where the profile is kept between runs: read once at start-up, written whole after every change. The
// provider above it decides when to save and what to do when the store fails.
//
// Save runs on the provider's writer thread and touches only the profile it is given and the store's own
// state; everything else runs on the frame thread, never while a save is under way (Load before the
// first save, Claim and MoveAside until the first save is handed over).
class IProfileStore {
public:
    virtual ~IProfileStore() = default;

    // A failure, with the reason, when what is stored was read but is not a profile.
    virtual Result<StoredProfile> Load() = 0;
    // Claims the store for this run, so that two runs never write it in turn: true when claimed (then
    // until the store is destroyed), false while another run holds it, a failure when it cannot be tried
    // yet (the folder is missing).
    virtual Result<bool> Claim() = 0;
    // Replaces what is stored with `profile`, whole.
    virtual Status Save(const PlayerProfile& profile) = 0;
    // Moves what Load could not read out of the way, under a name no earlier move took, so that the
    // progress in it can be recovered by hand and a save does not replace it. Gives the name it took.
    virtual Result<std::string> MoveAside() = 0;

    // For messages: where the profile is stored and what log lines call it ("profile").
    virtual const std::string& Path() const = 0;
    virtual std::string_view Name() const = 0;
};

}  // namespace Pegloom::Profile
