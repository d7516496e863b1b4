#pragma once
// The JSON library, for the code that reads and writes documents.
#include "engine/content/json.h"
#include "platform/content.h"

namespace Pegloom {
using Loom::BriefText;
}  // namespace Pegloom
