#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "profile/profile_file_store.h"
#include "profile/profile_formatter.h"

namespace Pegloom::Profile {

// The profile file's store: one MS-NRBF stream. Keeps its formatter and buffer between saves, so that the
// save after every change reuses memory.
class NrbfProfileStore : public ProfileFileStore {
public:
    // `binder` matches the record classes a file names to the game's.
    NrbfProfileStore(std::string_view folder, std::string_view fileName, std::string_view unreadableFileName,
                     ProfileFormatter::Binder binder);

    // The file at `path`, wherever it is, read as Load reads the store's own.
    static Result<StoredProfile> ReadFile(const std::string& path, ProfileFormatter::Binder binder);

    Result<StoredProfile> Load() override;
    Status Save(const PlayerProfile& profile) override;
    std::string_view Name() const override { return "profile"; }

private:
    static Result<StoredProfile> Read(const std::string& path, ProfileFormatter& formatter,
                                      std::vector<std::uint8_t>& bytes);

    ProfileFormatter _formatter;
    std::vector<std::uint8_t> _bytes;
};

}  // namespace Pegloom::Profile
