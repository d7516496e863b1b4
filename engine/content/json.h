#pragma once
// Authored content is JSON; the one library that reads it is named here.
#include <nlohmann/json.hpp>

namespace Loom {
using Json = nlohmann::json;
}  // namespace Loom
