#include "crafting/box_row_placement.h"

#include <algorithm>
#include <cmath>

namespace Pegloom {

BoxRowPlacement::BoxRowPlacement(const StageLayout& layout, float fieldOfView, int boxes, float trayWidth)
    : _layout(layout), _row(layout.BoxRow()) {
    _share = _row.width / static_cast<float>(std::max(1, boxes));
    // At the boxes' distance, a screen pixel is this many world units across, in both directions.
    float halfHeight = kDistance * std::tan(fieldOfView * kDeg2Rad * 0.5f);
    _unitsPerPixel = 2 * halfHeight / std::max(1.0f, layout.ScreenHeight());
    float tray = std::min(_share * kTrayFill, layout.Dp(kMostTrayDp)) * _unitsPerPixel;
    _scale = trayWidth > 0 ? tray / trayWidth : 1;
}

float BoxRowPlacement::ViewX(float px) const {
    return (px - _layout.ScreenWidth() * 0.5f) * _unitsPerPixel;
}

float BoxRowPlacement::ViewY(float py) const {
    return (py - _layout.ScreenHeight() * 0.5f) * _unitsPerPixel;
}

// Resting boxes stand at the middle of the row's height, at the row's distance.
Vec3 BoxRowPlacement::ContainerPosition() const {
    Vec3 rest = ContainerRotation() * Vec3{0, 0, kRestDepth};
    return {0, ViewY(_row.y + _row.height * 0.5f) - rest.y, kDistance - rest.z};
}

float BoxRowPlacement::BoxX(int index) const {
    return ViewX(_row.x + _share * (static_cast<float>(index) + 0.5f));
}

Vec3 BoxRowPlacement::HitAreaSize() const {
    Vec3 size = Vec3{_share, _row.height, 0} * (_unitsPerPixel / _scale);
    size.z = kHitAreaThickness / _scale;
    return size;
}

}  // namespace Pegloom
