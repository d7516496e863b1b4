#pragma once
// Pointer and keyboard, and the scripted input of headless runs.
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"

namespace Pegloom {
using Loom::Input;
using Loom::Key;
using Loom::ScriptedInput;
}  // namespace Pegloom
