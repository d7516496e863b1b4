#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "profile/i_profile_store.h"

namespace Pegloom::Profile {

// A store kept as one file in the data folder, moved aside to a file next to it when it cannot be read.
// Subclasses give the file's format.
class ProfileFileStore : public IProfileStore {
public:
    // Far above any real profile; a larger file is not read into memory.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    Status MoveAside() override;
    const std::string& Path() const override { return _path; }
    std::string_view UnreadableFileName() const override { return _unreadableFileName; }

    // The whole file at `path` into `bytes`: true, or false when there is no file there.
    static Result<bool> ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes);

protected:
    ProfileFileStore(std::string_view folder, std::string_view fileName, std::string_view unreadableFileName);

    // Never leaves a half-written file: the bytes go to a temporary file that is flushed and renamed over it.
    Status WriteFile(std::span<const std::uint8_t> bytes) const;

private:
    std::string _path;
    std::string _unreadableFileName;
    std::string _unreadablePath;
};

}  // namespace Pegloom::Profile
