#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Pegloom::Profile {

// The record types the profile file stores.
enum class ProfileType : std::uint8_t { PlayerProfile, LevelResult, WrongStagesColors, WrongBeadColor };

// The game's code module as the profile file names it: its display name and the full names of its types.
class ProfileTypes {
public:
    static constexpr std::string_view kModuleName =
        "Pegloom, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    // "Pegloom.Profile.LevelResult" and so on.
    static constexpr std::string_view FullName(ProfileType type) {
        switch (type) {
            case ProfileType::PlayerProfile:
                return "Pegloom.Profile.PlayerProfile";
            case ProfileType::LevelResult:
                return "Pegloom.Profile.LevelResult";
            case ProfileType::WrongStagesColors:
                return "Pegloom.Profile.WrongStagesColors";
            case ProfileType::WrongBeadColor:
                return "Pegloom.Profile.WrongBeadColor";
        }
        return {};
    }
    // The module's type of an assembly-qualified name (full type name, ", ", the module's display name),
    // compared exactly; nothing for any other name.
    static std::optional<ProfileType> Find(std::string_view qualifiedName);
};

}  // namespace Pegloom::Profile
