/*
 * Finds the point where a button is tapped and decides whether a tap on it could count now.
 */
#include "autoplay/screen_points.h"

namespace Pegloom {

namespace {
constexpr float kSmallestSide = 8;  // pixels
}  // namespace

Vec2 CentreOf(const RectTransform& rect) {
    Rect r = rect.ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

RectTransform* RectOf(const Component& button) {
    return button.gameObject().GetComponent<RectTransform>();
}

// Null is allowed and gives false. A true result also means that RectOf finds a rectangle, so
// callers may dereference it.
bool Tappable(const Button* button, const Screen& screen) {
    if (!button || !button->AcceptsPointer()) return false;
    const RectTransform* rect = RectOf(*button);
    if (!rect) return false;
    Rect r = rect->ScreenRect();
    return r.width >= kSmallestSide && r.height >= kSmallestSide && r.x >= 0 && r.y >= 0 &&
           r.x + r.width <= static_cast<float>(screen.Width()) &&
           r.y + r.height <= static_cast<float>(screen.Height());
}

}  // namespace Pegloom
