#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "profile/player_profile.h"
#include "profile/profile_file_store.h"
#include "profile/profile_formatter.h"
#include "profile/profile_provider.h"
#include "profile/profile_types.h"

namespace Pegloom::Profile {

// The profile on a device: loaded from "pegloom.profile" in the data folder when created, and written
// back whole after every change, by a thread of its own (ProfileProvider over an NrbfProfileStore).
// - A save never leaves a half-written file: it goes to a new temporary file that is flushed and renamed
//   over the profile.
// - A file that cannot be read is moved aside to "pegloom.profile.unreadable" (".2", ".3"... when that is
//   taken) before the new profile is used, never deleted: the player's progress can still be recovered by
//   hand. While it cannot be moved aside, nothing is saved over it. One that cannot be opened at all is
//   left where it is and nothing is saved; so is everything while another run holds the data folder.
// - A save that fails is logged once, with the reason; the game goes on with the profile in memory and
//   the next change tries again.
class DeviceProfileProvider : public ProfileProvider {
public:
    static constexpr std::string_view kFileName = "pegloom.profile";
    static constexpr std::string_view kUnreadableFileName = "pegloom.profile.unreadable";
    // Far above any real profile; a larger file is not read into memory.
    static constexpr std::size_t kMaxFileBytes = ProfileFileStore::kMaxFileBytes;

    // Finds the game's record types by their full type name alone, whatever library name and version
    // the file recorded.
    class VersionDeserializationBinder {
    public:
        // Nothing when either name is empty or the game's module has no such type (the standard
        // library's list and callback types): their stored names decide.
        std::optional<ProfileType> BindToType(std::string_view assemblyName, std::string_view typeName) const;
    };

    explicit DeviceProfileProvider(const std::string& dataFolder);

    // Reads a profile file as the provider does at start-up: Missing; Unopenable, with the reason, when
    // what is there cannot be opened as a file; Failed, with the reason, when it cannot be read or is not
    // a profile.
    static Files::ReadStatus ReadProfileFile(const std::string& path, PlayerProfile& profile,
                                             std::string& error);

private:
    static ProfileFormatter::Binder Binder();
};

}  // namespace Pegloom::Profile
