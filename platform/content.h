#pragma once
// Authored content: folders of JSON documents. The documents' type by name only; platform/json.h has
// the library for the readers.
#include "engine/content/content_folder.h"
#include "engine/content/json_fwd.h"

namespace Pegloom {
using Loom::ContentFolder;
using Loom::Json;
using Loom::OrderedJson;
}  // namespace Pegloom
