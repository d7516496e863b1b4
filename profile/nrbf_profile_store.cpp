/*
 * Connects a ProfileFormatter, which converts between a profile and bytes, to the file access of
 * ProfileFileStore. Load and the static ReadFile share one private Read, so both decode alike;
 * they differ only in whose formatter and buffer they pass in. Load and Save share the member
 * buffer and so must not overlap.
 */
#include "profile/nrbf_profile_store.h"

#include <utility>

namespace Pegloom::Profile {

NrbfProfileStore::NrbfProfileStore(std::string_view folder, std::string_view fileName,
                                   std::string_view unreadableFileName, ProfileFormatter::Binder binder)
    : ProfileFileStore(folder, fileName, unreadableFileName) {
    _formatter.SetBinder(std::move(binder));
}

Result<StoredProfile> NrbfProfileStore::ReadFile(const std::string& path, ProfileFormatter::Binder binder) {
    ProfileFormatter formatter;
    formatter.SetBinder(std::move(binder));
    std::vector<std::uint8_t> bytes;
    return Read(path, formatter, bytes);
}

Result<StoredProfile> NrbfProfileStore::Load() {
    return Read(Path(), _formatter, _bytes);
}

Result<StoredProfile> NrbfProfileStore::Read(const std::string& path, ProfileFormatter& formatter,
                                             std::vector<std::uint8_t>& bytes) {
    return ProfileFileStore::ReadFile(path, bytes,
                                      [&](std::span<const std::uint8_t> stream) -> Result<PlayerProfile> {
                                          // Filled locally, so a profile left half read by a
                                          // failed Deserialize is dropped and only the error text
                                          // goes back.
                                          PlayerProfile profile;
                                          std::string error;
                                          if (!formatter.Deserialize(stream, profile, error))
                                              return Failed(error);
                                          return profile;
                                      });
}

Status NrbfProfileStore::Save(const PlayerProfile& profile) {
    std::string error;
    // Serialising comes first: if it fails, WriteFile is not reached and the stored file stays as
    // it was.
    if (!_formatter.Serialize(profile, _bytes, error)) return Failed(error);
    return WriteFile(_bytes);
}

}  // namespace Pegloom::Profile
