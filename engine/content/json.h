#pragma once
// Authored content is JSON; the one library that reads it is named here.
#include <nlohmann/json.hpp>

namespace Loom {
using Json = nlohmann::json;
// Keeps keys in insertion order, for documents people read and edit.
using OrderedJson = nlohmann::ordered_json;
}  // namespace Loom
