/*
 * Maps an assembly-qualified name back to its record type by trying each known type's full name.
 */
#include "profile/profile_types.h"

namespace Pegloom::Profile {

namespace {

constexpr ProfileType kAll[] = {ProfileType::PlayerProfile, ProfileType::LevelResult,
                                ProfileType::WrongStagesColors, ProfileType::WrongBeadColor};

}  // namespace

std::optional<ProfileType> ProfileTypes::Find(std::string_view qualifiedName) {
    for (ProfileType type : kAll) {
        std::string_view name = FullName(type);
        // With the total length fixed first, the prefix, separator and suffix cover the whole
        // name: 27 + 2 + 62 characters for LevelResult.
        if (qualifiedName.size() == name.size() + 2 + kModuleName.size() && qualifiedName.starts_with(name) &&
            qualifiedName.substr(name.size(), 2) == ", " && qualifiedName.ends_with(kModuleName))
            return type;
    }
    return std::nullopt;
}

}  // namespace Pegloom::Profile
