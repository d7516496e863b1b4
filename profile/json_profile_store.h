#pragma once
#include <string_view>

#include "profile/profile_file_store.h"

namespace Pegloom::Profile {

// The debug profile's store: the profile as ProfileJson's text, for a developer to read and edit.
class JsonProfileStore : public ProfileFileStore {
public:
    JsonProfileStore(std::string_view folder, std::string_view fileName, std::string_view unreadableFileName)
        : ProfileFileStore(folder, fileName, unreadableFileName) {}

    Result<StoredProfile> Load() override;
    Status Save(const PlayerProfile& profile) override;
    std::string_view Name() const override { return "debug profile"; }
};

}  // namespace Pegloom::Profile
