#pragma once
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace Pegloom {

// Where a player taps a rectangle of the interface: its centre, in screen pixels as the pointer reports.
Vec2 CentreOf(const RectTransform& rect);

// The button's own rectangle; none when it has no RectTransform.
RectTransform* RectOf(const Component& button);

// A button a player could press now: it answers the pointer, and it lies whole on the screen at a size a
// finger finds (a button grown from nothing or a panel off screen does not count yet).
bool Tappable(const Button* button, const Screen& screen);

}  // namespace Pegloom
