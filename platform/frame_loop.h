#pragma once
// The frame loop and timed routines.
#include "engine/loop/routine.h"
#include "engine/loop/world.h"

namespace Pegloom {
using Loom::FrameSystem;
using Loom::Routine;
using Loom::RoutineHandle;
using Loom::WaitEndOfFrame;
using Loom::WaitFrame;
using Loom::WaitSeconds;
using Loom::WaitUntil;
using Loom::World;
}  // namespace Pegloom
