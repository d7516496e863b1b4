#pragma once
// Authored content is JSON; the one library that reads it is named here.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

#include "engine/content/json_fwd.h"

namespace Loom {

// A value as JSON text for a message: at most `max` characters, the rest cut off with "...".
inline std::string BriefText(const Json& value, std::size_t max = 40) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > max) text = text.substr(0, max) + "...";
    return text;
}

}  // namespace Loom
