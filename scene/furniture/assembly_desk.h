#pragma once
#include "scene/furniture/fridge_door.h"

namespace Pegloom {
class AssemblyDesk : public FridgeDoor {};
}  // namespace Pegloom
