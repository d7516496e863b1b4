/*
 * Fits a canvas to the screen and keeps it registered with the UI system while enabled. Changes to
 * the reference resolution or the match end in Fit, which writes the root's scale and rectangle
 * from PixelSize and ScaleFactor.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/loop/world.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Loom {

void Canvas::SetSortOrder(int order) {
    _sortOrder = order;
    if (IsActiveAndEnabled()) UiSystem::Of(world()).Resort();
}

void Canvas::SetReferenceResolution(Vec2 r) {
    if (r.x > 0 && r.y > 0) _reference = r;
    Fit();
}

void Canvas::SetMatchWidthOrHeight(float m) {
    _match = Clamp01(m);
    Fit();
}

Vec2 Canvas::PixelSize() const {
    const Screen& s = world().screen();
    return {static_cast<float>(s.Width()), static_cast<float>(s.Height())};
}

float Canvas::ScaleFactor() const {
    Vec2 px = PixelSize();
    if (px.x <= 0 || px.y <= 0) return 1;
    float byWidth = std::log2(px.x / _reference.x);
    float byHeight = std::log2(px.y / _reference.y);
    // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at match 0.5 give logs 1 and -1,
    // so the scale is 1, not 1.25.
    return std::exp2(Lerp(byWidth, byHeight, _match));
}

void Canvas::Fit() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) rt = &gameObject().AddComponent<RectTransform>();
    Vec2 px = PixelSize();
    float s = ScaleFactor();
    Vec3 scale{s, s, 1};
    if (transform().LocalScale() != scale) transform().SetLocalScale(scale);
    // The scale multiplies the size back: 2160 pixels at scale 2 are 1080 units.
    rt->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, px * 0.5f, {px.x / s, px.y / s});
}

void Canvas::OnCreate() {
    Fit();
}

void Canvas::OnEnable() {
    UiSystem::Of(world()).Register(*this);
}

void Canvas::OnDisable() {
    UiSystem::Of(world()).Unregister(*this);
}

}  // namespace Loom
