#pragma once
#include "scene/furniture/fridge_door.h"

namespace Pegloom {
class RoomCorner : public FridgeDoor {};
}  // namespace Pegloom
