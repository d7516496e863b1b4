#pragma once
#include "scene/furniture/fridge_door.h"

namespace Pegloom {
class TeaTable : public FridgeDoor {};
}  // namespace Pegloom
