#pragma once
#include "scene/furniture/fridge_door.h"

namespace Pegloom {
class Mannequin : public FridgeDoor {};
}  // namespace Pegloom
