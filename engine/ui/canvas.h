#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Loom {

// A screen-space UI root. It lays itself over the whole screen so that world units below it are screen
// pixels (origin at the lower left), with its rectangle measured in reference units: the reference
// resolution scaled to the screen by width, height or a blend of the two. Canvases draw in sort order,
// higher on top. A canvas is a root object.
class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order);
    Vec2 ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(Vec2 r);
    // 0 scales by width, 1 by height, between them a blend of the two in log space.
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float m);

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The screen's size in pixels: what the canvas covers.
    Vec2 PixelSize() const;
    // Lays the canvas over the screen as it is now, and everything below it.
    void Fit();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortOrder = 0;
    Vec2 _reference = kReferenceResolution;
    float _match = 0.5f;
};

}  // namespace Loom
