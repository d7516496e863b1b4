#pragma once
#include <vector>

#include "levels/content_fault.h"

namespace Pegloom::ContentReading {
struct ContentDocument;
}

namespace Pegloom::Levels {

// What the content tunes on the scene's components ("tuning.json"); a folder without the file, or a member
// left out, gets these defaults.
struct GameTuning {
    int perfectBonusTargetCount = 12;  // right beads in a row that start the perfect bonus
    float perfectBonusDuration = 5;    // seconds
    // Seconds the pegboard's HUD, the level selection, the reward screen and the top menu take to slide in
    // and out (the win screen has its own, "win_screen.json").
    float screenAppearTime = 0.3f;
    float screenDisappearTime = 0.3f;
    // Seconds the camera takes from one view to the next (but to the assembly point, and into and out of the
    // reward showcase, which have their own); 0 cuts.
    float cameraBlendTime = 2;
};

// {"perfectBonusTargetCount": n, "perfectBonusDuration": s, "screenAppearTime": s,
// "screenDisappearTime": s, "cameraBlendTime": s}, every member optional: the count a whole number of 1 or
// more, the bonus's duration and the disappear time above 0, the others at least 0. Every fault found is
// added to the list; members with one keep their defaults.
GameTuning ReadGameTuning(const ContentReading::ContentDocument& document, std::vector<ContentFault>& faults);

}  // namespace Pegloom::Levels
