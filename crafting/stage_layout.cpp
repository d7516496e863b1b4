/*
 * Turns the screen's size and safe area into pixel rectangles for the box row and its hit areas.
 * What a banner covers is cut off the safe area first, so the rest is laid out from the raised
 * foot.
 */
#include "crafting/stage_layout.h"

#include <algorithm>

namespace Pegloom {

StageLayout::StageLayout(float screenWidth, float screenHeight, Rect safeArea)
    : _width(screenWidth),
      _height(screenHeight),
      _safe(safeArea),
      _pixelsPerDp(std::max(1.0f, std::min(screenWidth, screenHeight)) / BoxRowLayout::kPhoneWidthDp) {}

StageLayout::StageLayout(const Screen& screen)
    : StageLayout(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()),
                  Uncovered(screen)) {
    // AboveRow measures from the full safe area's foot, so it has to add back what Uncovered cut
    // off.
    _covered = _safe.y - screen.SafeArea().y;
}

// The safe area above what a banner advert covers at its foot.
Rect StageLayout::Uncovered(const Screen& screen) {
    Rect safe = screen.SafeArea();
    float covered = std::min(screen.CoveredFoot(), safe.height);
    return {safe.x, safe.y + covered, safe.width, safe.height - covered};
}

Rect StageLayout::BoxRow() const {
    // The width the content check counts boxes against.
    float width = Dp(BoxRowLayout::RowWidthDp(_safe.width / _pixelsPerDp));
    return {_safe.x + Dp(BoxRowLayout::kSideMarginDp), _safe.y + Dp(kRowGapDp), width, Dp(kRowHeightDp)};
}

Rect StageLayout::BoxHitArea(int index, int boxes) const {
    Rect row = BoxRow();
    // A row of 1000 pixels with 4 boxes gives each 250; the max avoids dividing by zero.
    float share = row.width / static_cast<float>(std::max(1, boxes));
    return {row.x + share * static_cast<float>(index), row.y, share, row.height};
}

float StageLayout::AboveRow() const {
    return _covered + Dp(kRowGapDp + kRowHeightDp + kButtonGapDp);
}

}  // namespace Pegloom
