/*
 * Keeps a profile in one file under a folder lock and reports how reading, writing or moving it
 * went. Claim takes the lock and then clears leftovers of earlier writes. WriteFile and MoveAside
 * use the paths joined once in the constructor and do not look at the lock, so Claim has to come
 * first.
 */
#include "profile/profile_file_store.h"

#include "platform/files.h"

namespace Pegloom::Profile {

ProfileFileStore::ProfileFileStore(std::string_view folder, std::string_view fileName,
                                   std::string_view unreadableFileName)
    : _folder(folder),
      _path(Files::Join(folder, fileName)),
      _unreadablePath(Files::Join(folder, unreadableFileName)) {}

Result<StoredProfile> ProfileFileStore::ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                                                 const Parse& parse) {
    std::string error;
    // A missing and an unopenable file both return success without a profile; the second also
    // carries the error text. A failed read or parse returns a failure instead.
    switch (Files::ReadAll(path, bytes, error, kMaxFileBytes)) {
        case Files::ReadStatus::Ok:
            break;
        case Files::ReadStatus::Missing:
            return StoredProfile{};
        case Files::ReadStatus::Unopenable:
            return StoredProfile{std::nullopt, error};
        case Files::ReadStatus::Failed:
            return Failed(error);
    }
    Result<PlayerProfile> profile = parse(bytes);
    if (!profile) return profile.failure();
    return StoredProfile{std::move(profile).value(), {}};
}

Status ProfileFileStore::WriteFile(std::span<const std::uint8_t> bytes) const {
    std::string error;
    if (!Files::WriteAtomically(_path, bytes, error)) return Failed(error);
    return {};
}

Result<bool> ProfileFileStore::Claim() {
    // A repeated call neither takes the lock nor sweeps again.
    if (_lock.Held()) return true;
    Result<bool> taken = _lock.TryTake(Files::Join(_folder, kLockFileName));
    // Only the holder may sweep: another run's temporary file may be one it is writing.
    if (taken && *taken) Files::RemoveStaleTemporaries(_path);
    return taken;
}

Result<std::string> ProfileFileStore::MoveAside() {
    Result<std::string> moved = Files::MoveToFreeName(_path, _unreadablePath);
    if (!moved) return moved;
    // "data/old.bin" gives "old.bin". Without a slash, npos + 1 wraps to 0 and the whole name is
    // kept.
    return moved->substr(moved->find_last_of('/') + 1);  // the name alone: the folder is the profile's
}

}  // namespace Pegloom::Profile
