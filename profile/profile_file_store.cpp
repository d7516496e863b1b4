#include "profile/profile_file_store.h"

#include "platform/files.h"

namespace Pegloom::Profile {

ProfileFileStore::ProfileFileStore(std::string_view folder, std::string_view fileName,
                                   std::string_view unreadableFileName)
    : _path(Files::Join(folder, fileName)),
      _unreadableFileName(unreadableFileName),
      _unreadablePath(Files::Join(folder, unreadableFileName)) {}

Result<bool> ProfileFileStore::ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::string error;
    switch (Files::ReadAll(path, bytes, error, kMaxFileBytes)) {
        case Files::ReadStatus::Ok:
            return true;
        case Files::ReadStatus::Missing:
            return false;
        case Files::ReadStatus::Failed:
            break;
    }
    return Failed(error);
}

Status ProfileFileStore::WriteFile(std::span<const std::uint8_t> bytes) const {
    std::string error;
    if (!Files::WriteAtomically(_path, bytes, error)) return Failed(error);
    return {};
}

Status ProfileFileStore::MoveAside() {
    std::string error;
    if (!Files::MoveReplacing(_path, _unreadablePath, error)) return Failed(error);
    return {};
}

}  // namespace Pegloom::Profile
