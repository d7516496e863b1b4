#pragma once
#include "platform/scene.h"
#include "platform/ui.h"
#include "services/top_menu.h"

namespace Pegloom {

// The top menu as the scene holds it: a canvas above the screens' HUDs whose safe area carries the
// settings button in the top left corner with its three fold-out buttons in a column below it, and the
// coin counter in the top right corner. Built live and active, with the menu component added last, so its
// creation step finds every part and puts the counter out of view.
class TopMenuBuilder {
public:
    static constexpr int kSortOrder = 20;
    // How far the settings button reaches down from the safe area's top, and where a screen's card under
    // the menu starts: a little below it.
    static constexpr float kRowHeight = 164;
    static constexpr float kCardTop = kRowHeight + 8;

    static TopMenu& Build(Scene& scene, int sortOrder = kSortOrder);
};

}  // namespace Pegloom
