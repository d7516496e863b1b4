#pragma once
#include "platform/scene.h"
#include "platform/ui.h"
#include "screens/level_selection_screen.h"

namespace Pegloom {

// The level selection's user interface as the scene holds it: a canvas whose safe area carries a bottom
// card with the buy button (the price, or "FREE" with the video mark) and the start button, and a round
// scroll button on each side edge. Built live and active, with the screen's component added last, so its
// creation step finds every panel where it shows and ends by hiding itself.
class LevelSelectionBuilder {
public:
    static constexpr const char* kStartText = "PLAY";

    static Screens::LevelSelectionScreen& Build(Scene& scene, int sortOrder = 10);

private:
    static Screens::BuyDecorButton& BuildBuyButton(Scene& scene, RectTransform& card);
    static Button& BuildStartButton(Scene& scene, RectTransform& card);
    // A side panel that is the button itself, with an AnimatedButton; `edge` 0 is the left edge, 1 the right.
    static RectTransform& BuildScrollPanel(Scene& scene, RectTransform& screen, float edge, const char* icon);
};

}  // namespace Pegloom
