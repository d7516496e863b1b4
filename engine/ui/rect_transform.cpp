/*
 * Turns anchors, pivot, anchored position and size delta into a size and a local position. Changes
 * that can alter the size go through Refresh, which places this rectangle before its children,
 * because a child reads its parent's finished rectangle. A move alone stops at ApplyHere. The
 * screen queries read the stored size through the object's world matrix.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace Loom {

RectTransform& RectTransform::Create(Scene& scene, std::string name, Transform* parent) {
    GameObject& o = scene.CreateObject(std::move(name), parent);
    return o.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    _anchorMin = v;
    Refresh();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    _anchorMax = v;
    Refresh();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vec2 v) {
    _pivot = v;
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    _anchoredPosition = v;
    // Only the position moved: the children sit in this rectangle's own space and need nothing.
    ApplyHere();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    _sizeDelta = v;
    Refresh();
}

void RectTransform::Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
    Refresh();
}

void RectTransform::ApplyHere() {
    // With no parent rectangle this stays all zero: the anchors then add nothing and the size is
    // the size delta alone.
    Rect parent{};
    if (Transform* p = transform().Parent())
        if (auto* prt = p->gameObject().GetComponent<RectTransform>()) parent = prt->GetRect();
    // A parent 200 wide with its pivot at 0.5 spans -100 to 100; anchors 0.25 and 0.75 give a box
    // from -50 to 50, and a size delta of 20 makes the width 120.
    Vec2 boxMin{parent.x + _anchorMin.x * parent.width, parent.y + _anchorMin.y * parent.height};
    Vec2 boxMax{parent.x + _anchorMax.x * parent.width, parent.y + _anchorMax.y * parent.height};
    _size = (boxMax - boxMin) + _sizeDelta;
    Vec2 reference{Lerp(boxMin.x, boxMax.x, _pivot.x), Lerp(boxMin.y, boxMax.y, _pivot.y)};
    Vec2 local = reference + _anchoredPosition;
    Vec3 now = transform().LocalPosition();
    // Unchanged placements are not written, so a layout pass over a still screen costs no matrix work.
    if (now.x != local.x || now.y != local.y || now.z != 0)
        transform().SetLocalPosition({local.x, local.y, 0});
}

// A child without a RectTransform ends the descent; rectangles below it measure against a zero
// parent, so nothing here affects them.
void RectTransform::Refresh() {
    ApplyHere();
    for (Transform* child : transform().Children())
        if (auto* rt = child->gameObject().GetComponent<RectTransform>()) rt->Refresh();
}

Rect RectTransform::ScreenRect() const {
    Rect r = GetRect();
    const Mat4& m = transform().LocalToWorld();
    Vec3 a = m.MultiplyPoint({r.x, r.y, 0});
    Vec3 b = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The right and top edges are excluded, so a point on the border of two adjoining rectangles hits
// just one.
bool RectTransform::ContainsScreenPoint(Vec2 p) const {
    Rect r = ScreenRect();
    return r.width > 0 && r.height > 0 && p.x >= r.x && p.x < r.x + r.width && p.y >= r.y &&
           p.y < r.y + r.height;
}

}  // namespace Loom
