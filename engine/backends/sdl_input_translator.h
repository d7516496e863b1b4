#pragma once
#include <cstdint>

#include "engine/input/input.h"
#include "engine/screen/screen.h"

union SDL_Event;

namespace Loom {

// Turns SDL's mouse, touch and key events into the engine's input: pointer positions in pixels of the
// game's frame (the part of the drawable it is shown in) with the origin at its lower left; the left mouse
// button or the first finger down is the pointer (touches also arrive as synthesized mouse events, which
// are ignored).
class SdlInputTranslator {
public:
    // Window size in screen units and drawable size in pixels (they differ on high-DPI screens); `frame`
    // is where the game is shown in the drawable.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, Rect frame);
    // Returns whether the event was input.
    bool Handle(const SDL_Event& event, Input& input);

private:
    Vec2 FromWindow(float x, float y) const;
    Vec2 FromDrawable(float x, float y) const;

    int _windowWidth = 1, _windowHeight = 1;
    int _drawableWidth = 1, _drawableHeight = 1;
    Rect _frame{0, 0, 1, 1};
    std::int64_t _activeFinger = -1;
};

}  // namespace Loom
