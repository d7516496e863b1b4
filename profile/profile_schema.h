#pragma once
// What the profile file stores for each C++ type of the profile, shared by the graph builder and reader.
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/files.h"
#include "profile/level_result.h"
#include "profile/player_profile.h"
#include "profile/profile_types.h"
#include "profile/wrong_bead_color.h"
#include "profile/wrong_stages_colors.h"

namespace Pegloom::Profile::Schema {

inline constexpr std::string_view kCoinsCallback =
    "System.Action`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kStringType = "System.String";
inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

template <class T>
struct Record;
template <>
struct Record<PlayerProfile> {
    static constexpr ProfileType type = ProfileType::PlayerProfile;
    static constexpr bool valueType = false;
};
template <>
struct Record<LevelResult> {
    static constexpr ProfileType type = ProfileType::LevelResult;
    static constexpr bool valueType = false;
};
template <>
struct Record<WrongStagesColors> {
    static constexpr ProfileType type = ProfileType::WrongStagesColors;
    static constexpr bool valueType = false;
};
template <>
struct Record<WrongBeadColor> {
    static constexpr ProfileType type = ProfileType::WrongBeadColor;
    static constexpr bool valueType = true;  // a struct: stored in place inside its array
};

// Stored in place (a struct) rather than referred to.
template <class E>
constexpr bool IsValueType() {
    if constexpr (std::is_same_v<E, std::string>)
        return false;
    else
        return Record<E>::valueType;
}

// What a list holds: 0 for strings, else the record's ProfileType (never PlayerProfile).
template <class E>
constexpr int ElementSlot() {
    if constexpr (std::is_same_v<E, std::string>)
        return 0;
    else
        return static_cast<int>(Record<E>::type);
}
inline constexpr int kElementSlots = 4;

// The full type name of a list's elements, and the same qualified by its library.
template <class E>
constexpr std::string_view ElementName() {
    if constexpr (std::is_same_v<E, std::string>)
        return kStringType;
    else
        return ProfileTypes::FullName(Record<E>::type);
}
template <class E>
std::string ElementQualifiedName() {
    std::string name(ElementName<E>());
    name += ", ";
    if constexpr (std::is_same_v<E, std::string>)
        name += Nrbf::GenericList::kCoreLibrary;
    else
        name += ProfileTypes::kModuleName;
    return name;
}

}  // namespace Pegloom::Profile::Schema
