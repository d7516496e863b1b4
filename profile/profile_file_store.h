#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/result.h"
#include "profile/i_profile_store.h"

namespace Pegloom::Profile {

// A store kept as one file in the data folder, moved aside to a file next to it when it cannot be read.
// It is claimed with a lock on "pegloom.lock" in the folder, the one lock of every store there. Subclasses
// give the file's format.
class ProfileFileStore : public IProfileStore {
public:
    // Far above any real profile; a larger file is not read into memory.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
    static constexpr std::string_view kLockFileName = "pegloom.lock";

    using Parse = std::function<Result<PlayerProfile>(std::span<const std::uint8_t>)>;

    Result<bool> Claim() override;
    Result<std::string> MoveAside() override;
    const std::string& Path() const override { return _path; }

    // The file at `path` read into `bytes` and, when there is one that can be opened, given to `parse`.
    static Result<StoredProfile> ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                                          const Parse& parse);

protected:
    ProfileFileStore(std::string_view folder, std::string_view fileName, std::string_view unreadableFileName);

    // Never leaves a half-written file: the bytes go to a temporary file that is flushed and renamed over it.
    Status WriteFile(std::span<const std::uint8_t> bytes) const;

private:
    std::string _folder;
    std::string _path;
    std::string _unreadablePath;
    Files::FileLock _lock;
};

}  // namespace Pegloom::Profile
