#include "profile/json_profile_store.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "profile/profile_json.h"

namespace Pegloom::Profile {

Result<StoredProfile> JsonProfileStore::Load() {
    std::vector<std::uint8_t> bytes;
    Result<bool> read = ReadFile(Path(), bytes);
    if (!read) return read.failure();
    if (!*read) return StoredProfile{};
    Result<PlayerProfile> profile =
        ProfileJson::FromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!profile) return profile.failure();
    return StoredProfile(std::move(profile).value());
}

Status JsonProfileStore::Save(const PlayerProfile& profile) {
    std::string text = ProfileJson::ToText(profile) + "\n";
    return WriteFile(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace Pegloom::Profile
