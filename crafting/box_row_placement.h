#pragma once
#include "crafting/stage_layout.h"
#include "platform/scene.h"

namespace Pegloom {

// The box row of a stage laid out on the screen, carried into the view of the camera it hangs from: the
// container's pose under the camera, each box's place and scale in the container, and the size of a box's
// hit area, which turned to face the camera covers exactly its share of the row on the screen.
class BoxRowPlacement {
public:
    // How far in front of the camera the resting boxes stand, and how they lean towards it.
    static constexpr float kDistance = 3.2f;
    static constexpr float kTilt = -75;
    // The container-local depth boxes slide in to.
    static constexpr float kRestDepth = 0.34f;
    // A box's tray fills this much of its share of the row, up to a width that still looks like a tray.
    static constexpr float kTrayFill = 0.86f;
    static constexpr float kMostTrayDp = 76;
    static constexpr float kHitAreaThickness = 0.02f;

    // `fieldOfView`: the camera's vertical one, in degrees; `trayWidth`: a box's model at scale 1.
    BoxRowPlacement(const StageLayout& layout, float fieldOfView, int boxes, float trayWidth);

    Vec3 ContainerPosition() const;
    Quat ContainerRotation() const { return Quat::Euler(kTilt, 0, 0); }
    float BoxX(int index) const;
    float BoxScale() const { return _scale; }
    // In the box's own axes and scale, and the turn from them that faces the camera.
    Vec3 HitAreaSize() const;
    Quat HitAreaRotation() const { return ContainerRotation().Inverse(); }

private:
    float ViewX(float px) const;
    float ViewY(float py) const;

    StageLayout _layout;
    Rect _row;
    float _share;
    float _unitsPerPixel;
    float _scale;
};

}  // namespace Pegloom
