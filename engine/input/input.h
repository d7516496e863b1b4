#pragma once
#include <array>
#include <cstddef>

#include "engine/core/math.h"

namespace Loom {

enum class Key : std::size_t { Space, Backspace, LeftControl, Escape, Return, Left, Right, Up, Down, Count };

// Pointer and key state as the game sees it during one frame. Backends (or test scripts) feed raw
// changes at any time; Poll, at the start of a frame, turns them into this frame's state.
class Input {
public:
    // Pixels, origin at the lower left of the screen.
    Vec2 PointerPosition() const { return _pointer; }
    bool PointerHeld() const { return _held; }
    bool PointerPressedThisFrame() const { return _pressed; }
    bool PointerReleasedThisFrame() const { return _released; }

    bool KeyHeld(Key k) const { return _keys[Index(k)].held; }
    bool KeyPressedThisFrame(Key k) const { return _keys[Index(k)].pressed; }
    bool KeyReleasedThisFrame(Key k) const { return _keys[Index(k)].released; }

    // Raw feed.
    void SetPointerPosition(Vec2 pixels) { _rawPointer = pixels; }
    void SetPointerDown(bool down);
    void SetKeyDown(Key k, bool down);

    void Poll();

private:
    struct KeyState {
        bool held = false, pressed = false, released = false;
        bool rawHeld = false, rawPressed = false, rawReleased = false;
    };
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }

    Vec2 _pointer, _rawPointer;
    bool _held = false, _pressed = false, _released = false;
    bool _rawHeld = false, _rawPressed = false, _rawReleased = false;
    std::array<KeyState, static_cast<std::size_t>(Key::Count)> _keys{};
};

}  // namespace Loom
