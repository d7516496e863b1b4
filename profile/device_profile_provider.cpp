/*
 * Supplies the device's file-backed profile by handing the base provider an NrbfProfileStore whose
 * binder looks record classes up in ProfileTypes. The one-off file reader uses the same binder and
 * turns the store's nested result into a status, an error text and a filled profile.
 */
#include "profile/device_profile_provider.h"

#include <memory>
#include <utility>

#include "profile/nrbf_profile_store.h"

namespace Pegloom::Profile {

std::optional<ProfileType> DeviceProfileProvider::VersionDeserializationBinder::BindToType(
    std::string_view assemblyName, std::string_view typeName) const {
    if (assemblyName.empty() || typeName.empty()) return std::nullopt;
    // The recorded library name is dropped here: "A.B" stored with any library is looked up as
    // "A.B, " followed by kModuleName.
    std::string qualified(typeName);
    qualified += ", ";
    qualified += ProfileTypes::kModuleName;
    return ProfileTypes::Find(qualified);
}

DeviceProfileProvider::DeviceProfileProvider(const std::string& dataFolder)
    : ProfileProvider(
          std::make_unique<NrbfProfileStore>(dataFolder, kFileName, kUnreadableFileName, Binder())) {}

ProfileFormatter::Binder DeviceProfileProvider::Binder() {
    return [binder = VersionDeserializationBinder{}](std::string_view assembly, std::string_view type) {
        return binder.BindToType(assembly, type);
    };
}

Files::ReadStatus DeviceProfileProvider::ReadProfileFile(const std::string& path, PlayerProfile& profile,
                                                         std::string& error) {
    Result<StoredProfile> read = NrbfProfileStore::ReadFile(path, Binder());
    if (!read) {
        error = read.error();
        return Files::ReadStatus::Failed;
    }
    // Tested before the empty profile, which by itself means Missing; in the other order the
    // reason could be lost. `profile` is assigned only on Ok.
    if (!read->unopenable.empty()) {
        error = read->unopenable;
        return Files::ReadStatus::Unopenable;
    }
    if (!read->profile) return Files::ReadStatus::Missing;
    profile = std::move(*read->profile);
    return Files::ReadStatus::Ok;
}

}  // namespace Pegloom::Profile
