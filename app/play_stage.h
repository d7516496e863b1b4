#pragma once
#include <string>

#include "app/commands.h"
#include "app/device_setup.h"

namespace Pegloom::App {

struct PlayStageOptions {
    std::string level;  // empty: the next level to play
    int stage = -1;     // -1: the level's first played stage
    double mistakes = 0.1;
    bool autoplay = false;
    std::string shots;
};

// One stage of a level on the beads screen: tweezers, then ironing when the stage needs it; in a window
// by hand (or by the autopilot with `autoplay`), headless always by the autopilot.
int RunPlayStage(const GameOptions& game, const PlayStageOptions& options);

}  // namespace Pegloom::App
