#include "engine/input/input.h"

namespace Loom {

void Input::SetPointerDown(bool down) {
    if (down && !_rawHeld) _rawPressed = true;
    if (!down && _rawHeld) _rawReleased = true;
    _rawHeld = down;
}

void Input::SetKeyDown(Key k, bool down) {
    KeyState& s = _keys[Index(k)];
    if (down && !s.rawHeld) s.rawPressed = true;
    if (!down && s.rawHeld) s.rawReleased = true;
    s.rawHeld = down;
}

void Input::Poll() {
    // A press and release between two frames still shows as both, so a quick tap is never lost.
    _pointer = _rawPointer;
    _pressed = _rawPressed;
    _released = _rawReleased;
    _held = _rawHeld || (_rawPressed && _rawReleased && !_held);
    _rawPressed = _rawReleased = false;
    for (KeyState& s : _keys) {
        s.pressed = s.rawPressed;
        s.released = s.rawReleased;
        s.held = s.rawHeld;
        s.rawPressed = s.rawReleased = false;
    }
}

}  // namespace Loom
