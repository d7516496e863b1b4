#pragma once
#include <vector>

#include "levels/content_fault.h"

namespace Pegloom::ContentReading {
struct ContentDocument;
}

namespace Pegloom::Screens {

// What the content tunes on the win screen ("win_screen.json"); a folder without the file gets these
// defaults. The coins' scale keyframes are multiples of `coinScale`: the coin template is sized for the
// pegboard seen from afar, while these coins fly close in front of the camera.
struct WinScreenTuning {
    float appearTime = 0.3f;
    float disappearTime = 0.3f;
    float coinScale = 1;
};

// {"appearTime": s, "disappearTime": s, "coinScale": k}, every member optional: the appear time at least
// 0, the disappear time and the coin scale above 0. Every fault found is added to the list; members with
// one keep their defaults.
WinScreenTuning ReadWinScreenTuning(const ContentReading::ContentDocument& document,
                                    std::vector<Levels::ContentFault>& faults);

}  // namespace Pegloom::Screens
