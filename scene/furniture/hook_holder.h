#pragma once
#include "scene/furniture/fridge_door.h"

namespace Pegloom {
class HookHolder : public FridgeDoor {};
}  // namespace Pegloom
