#pragma once
#include "platform/scene.h"
#include "screens/win_screen.h"
#include "screens/win_screen_tuning.h"

namespace Pegloom {

// The win screen as the scene holds it: a canvas over the screens' HUDs and under the top menu, whose
// safe area carries a card at the top with the level's name and the accuracy, below the top menu's row,
// and at the bottom the double-coins button (video mark, amount, an "x2" sticker) over the plain collect
// button. Built live and active, with the screen component added last, so its creation step finds every
// part and hides the screen.
class WinScreenBuilder {
public:
    static constexpr int kSortOrder = 15;

    static Screens::WinScreen& Build(Scene& scene, const Screens::WinScreenTuning& tuning,
                                     int sortOrder = kSortOrder);
};

}  // namespace Pegloom
