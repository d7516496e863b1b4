#pragma once
#include <string>

#include "engine/scene/component.h"
#include "engine/screen/screen.h"

namespace Loom {

class Scene;

// The rectangle of a UI object inside its parent's rectangle. The anchors (fractions of the parent's
// rectangle) give a box; the size is that box's size plus the size delta; the pivot (a fraction of the
// own rectangle) sits at the anchored position from the point the pivot picks in the anchor box. It owns
// its object's local position: every change writes it at once, for this object and all below it.
class RectTransform : public ComponentOf<RectTransform> {
public:
    // A live UI object with its rectangle (stretched over the parent unless changed).
    static RectTransform& Create(Scene& scene, std::string name, Transform* parent);

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, _anchoredPosition.y}); }
    void SetAnchoredPositionY(float y) { SetAnchoredPosition({_anchoredPosition.x, y}); }
    void SetSizeDelta(Vec2 v);
    // Anchors, pivot, position and size in one go.
    void Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

    // In its own space: x, y the lower-left corner relative to the pivot.
    Rect GetRect() const { return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y}; }
    float Width() const { return _size.x; }
    float Height() const { return _size.y; }
    Vec2 Size() const { return _size; }
    // On the screen in pixels, origin at the lower left, with the scales of the object and its parents.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 p) const;

    // Recomputes from the parent's rectangle, here and below (after a re-parenting, a screen change).
    void Refresh();
    void OnCreate() override { Refresh(); }

private:
    void ApplyHere();

    Vec2 _anchorMin{0, 0};
    Vec2 _anchorMax{1, 1};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{0, 0};
    Vec2 _sizeDelta{0, 0};
    Vec2 _size{0, 0};
};

}  // namespace Loom
