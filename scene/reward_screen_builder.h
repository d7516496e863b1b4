#pragma once
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/virtual_cameras.h"
#include "scene/top_menu_builder.h"
#include "screens/reward_screen.h"

namespace Pegloom {

// The reward screen as the scene holds it: a showcase high above everything else (where the reward appears,
// a camera framing it through a target group, a backdrop behind it) and, on a canvas of its own, the
// interface: the picture of the view over the whole screen and, in the safe area, a top panel with the
// title, the reward's name and its line, and a bottom panel with the get-it button (with the video mark) and
// the reject button under it. The interface is added last, so its creation step finds every part and ends
// by hiding it.
class RewardScreenBuilder {
public:
    static constexpr Vec3 kShowcasePoint{-60, 20, 0};
    static constexpr const char* kGetItText = "Get it";
    static constexpr const char* kRejectText = "No, thanks";
    // Left clear on each panel's inner edge, so that a panel moved off by its own height clears a safe-area
    // inset up to this wide too.
    static constexpr float kClearMargin = 200;
    // The top card starts under the top menu's row, which stays over the offer.
    static constexpr float kCardTop = TopMenuBuilder::kCardTop;

    // `brain` drives the output camera; its switches to and from the showcase are set here to cuts. The
    // showcase is far from everything else and a flight there would show nothing on the way: going, the
    // picture of the view fades out over it, and coming back, the picture of the view it comes back to
    // covers the screen.
    // Under the top menu (its settings button stays over the picture), over the play HUD.
    static Screens::RewardScreen& Build(Scene& scene, CameraBrain& brain, int sortOrder = 15);

private:
    static Screens::RewardScreenUI& BuildInterface(Scene& scene, int sortOrder);
    static void BuildTopPanel(Scene& scene, RectTransform& panel, Screens::RewardScreenUI::Layout& layout);
    static void BuildBottomPanel(Scene& scene, RectTransform& panel, Screens::RewardScreenUI::Layout& layout);
    // A warm burst of light behind the reward, for entries that bring no backdrop of their own.
    static TexturePtr DefaultBackdrop();
};

}  // namespace Pegloom
