#pragma once
#include "app/commands.h"
#include "engine/backends/host_loop.h"

namespace Pegloom::App {

// The run the command line asks for: --frames and --screenshot as given; a headless run given neither
// runs `headlessFrames` frames, or with 0 until the command is done, at most `headlessCap` frames.
Loom::LoopOptions LoopOptionsFor(const GameOptions& options, bool headless, int headlessFrames = 0,
                                 int headlessCap = 0);

}  // namespace Pegloom::App
