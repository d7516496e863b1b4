#pragma once
#include "scene/furniture/fridge_door.h"

namespace Pegloom {
class DisplayCabinet : public FridgeDoor {};
}  // namespace Pegloom
