#pragma once
// The JSON types by name only, for interfaces that pass documents along; engine/content/json.h has the
// library itself (which is large to compile: include it only where documents are read or built).
#include <nlohmann/json_fwd.hpp>

namespace Loom {
using Json = nlohmann::json;
// Keeps keys in insertion order, for documents people read and edit.
using OrderedJson = nlohmann::ordered_json;
}  // namespace Loom
