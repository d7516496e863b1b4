#pragma once
// Authored content: JSON documents in a content folder.
#include "engine/content/content_folder.h"
#include "engine/content/json.h"

namespace Pegloom {
using Loom::ContentFolder;
using Loom::Json;
using Loom::OrderedJson;
}  // namespace Pegloom
