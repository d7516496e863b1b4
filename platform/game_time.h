#pragma once
// Frame time and the global time scale.
#include "engine/loop/game_time.h"

namespace Pegloom {
using Loom::GameTime;
}  // namespace Pegloom
