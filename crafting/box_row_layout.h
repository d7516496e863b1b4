#pragma once
#include <algorithm>

namespace Pegloom {

// How the colour boxes share the row at the foot of the tweezers stage. Sizes are in dp, where a portrait
// phone is 360 dp wide whatever its pixels (a 1080-pixel-wide screen has 3 pixels to the dp). Each box's
// hit area is its whole share of the row, so there are no dead gaps between boxes; a finger needs 48 dp.
// Both the tweezers stage and the content check lay the row out with this, so a level that passes the
// check is tappable on the narrowest phone we support.
struct BoxRowLayout {
    static constexpr float kPhoneWidthDp = 360;
    static constexpr float kSideMarginDp = 8;
    static constexpr float kMinBoxDp = 48;

    static constexpr float RowWidthDp(float screenWidthDp) {
        return std::max(0.0f, screenWidthDp - 2 * kSideMarginDp);
    }
    // The share of the row one of `boxes` boxes gets.
    static constexpr float BoxWidthDp(int boxes, float screenWidthDp = kPhoneWidthDp) {
        return boxes > 0 ? RowWidthDp(screenWidthDp) / static_cast<float>(boxes) : RowWidthDp(screenWidthDp);
    }
    // The most boxes one stage may offer so that each is a full finger wide.
    static constexpr int MostBoxes(float screenWidthDp = kPhoneWidthDp) {
        return static_cast<int>(RowWidthDp(screenWidthDp) / kMinBoxDp);
    }
};

static_assert(BoxRowLayout::MostBoxes() == 7, "a 360 dp phone's row holds seven finger-wide boxes");

}  // namespace Pegloom
