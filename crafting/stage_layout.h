#pragma once
#include "crafting/box_row_layout.h"
#include "platform/screen.h"

namespace Pegloom {

// Where the tweezers stage puts things on the screen, in pixels with the origin at the lower left: the
// box row along the foot of the safe area (above a banner advert there), the undo button's foot just above
// it, and the margin the board keeps from both. A dp is a 360th of the screen's shorter side, so a layout
// looks the same on every phone.
class StageLayout {
public:
    static constexpr float kRowGapDp = 8;       // between the safe area's foot and the row
    static constexpr float kRowHeightDp = 64;   // each box's hit area is this tall
    static constexpr float kButtonGapDp = 8;    // between the row and a button, or two buttons
    static constexpr float kBoardMarginDp = 8;  // free around the framed board

    StageLayout(float screenWidth, float screenHeight, Rect safeArea);
    explicit StageLayout(const Screen& screen);

    float PixelsPerDp() const { return _pixelsPerDp; }
    float Dp(float dp) const { return dp * _pixelsPerDp; }
    const Rect& SafeArea() const { return _safe; }
    float ScreenWidth() const { return _width; }
    float ScreenHeight() const { return _height; }
    // The whole row, and box `index` of `boxes`: its share of the row, edge to edge with its neighbours.
    Rect BoxRow() const;
    Rect BoxHitArea(int index, int boxes) const;
    // How far above the safe area's foot a button over the row may start (a banner there included).
    float AboveRow() const;

private:
    static Rect Uncovered(const Screen& screen);

    float _width;
    float _height;
    Rect _safe;
    float _pixelsPerDp;
    float _covered = 0;  // by a banner, under the row
};

}  // namespace Pegloom
