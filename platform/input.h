#pragma once
// Pointer and keyboard.
#include "engine/input/input.h"

namespace Pegloom {
using Loom::Input;
using Loom::Key;
}  // namespace Pegloom
