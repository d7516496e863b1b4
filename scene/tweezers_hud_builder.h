#pragma once
#include "crafting/tweezers_screen_ui.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace Pegloom {

// The tweezers HUD as the scene holds it: a canvas whose safe area carries a top panel with the bonus bar
// and its label, and a side panel with the undo button on the right edge. Built live and active, with the
// HUD component added last, so its creation step finds every panel and ends by hiding itself.
class TweezersHudBuilder {
public:
    static constexpr const char* kBonusText = "PERFECT! <sprite=\"icon_coin\" index=0>x2";

    static TweezersScreenUI& Build(Scene& scene, int sortOrder = 10);
};

}  // namespace Pegloom
