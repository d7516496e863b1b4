/*
 * Converts the debug profile to and from ProfileJson text and leaves the file access to the base
 * class's ReadFile and WriteFile.
 */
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
    return ReadFile(Path(), bytes, [](std::span<const std::uint8_t> text) {
        return ProfileJson::FromText(
            std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    });
}

Status JsonProfileStore::Save(const PlayerProfile& profile) {
    std::string text = ProfileJson::ToText(profile) + "\n";
    // The span only borrows the characters of `text`, so the string has to live through the
    // WriteFile call.
    return WriteFile(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace Pegloom::Profile
