/*
 * Feeds SDL events into Input, with mouse and touch sharing one pointer. Mouse positions are
 * scaled from window units to drawable pixels, finger positions from SDL's 0 to 1 range, and both
 * then pass through FromDrawable into frame coordinates. The finger id kept between events decides
 * who owns the pointer: while a finger is down, mouse events change nothing. Positions rely on the
 * sizes last given to SetSizes, so call it before the first event and after each size change.
 */
#include "engine/backends/sdl_input_translator.h"

#include <SDL2/SDL.h>

namespace Loom {

namespace {
// Leaves the key unset when it returns false, so the result must be checked before the key is
// used. Scancodes stand for physical key positions, whatever the keyboard layout.
bool KeyOf(SDL_Scancode code, Key& key) {
    switch (code) {
        case SDL_SCANCODE_SPACE:
            key = Key::Space;
            return true;
        case SDL_SCANCODE_BACKSPACE:
            key = Key::Backspace;
            return true;
        case SDL_SCANCODE_LCTRL:
            key = Key::LeftControl;
            return true;
        case SDL_SCANCODE_ESCAPE:
            key = Key::Escape;
            return true;
        case SDL_SCANCODE_RETURN:
            key = Key::Return;
            return true;
        case SDL_SCANCODE_LEFT:
            key = Key::Left;
            return true;
        case SDL_SCANCODE_RIGHT:
            key = Key::Right;
            return true;
        case SDL_SCANCODE_UP:
            key = Key::Up;
            return true;
        case SDL_SCANCODE_DOWN:
            key = Key::Down;
            return true;
        default:
            return false;
    }
}
}  // namespace

void SdlInputTranslator::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                                  Rect frame) {
    // Sizes of zero or less become 1, which keeps FromWindow from dividing by zero.
    _windowWidth = windowWidth > 0 ? windowWidth : 1;
    _windowHeight = windowHeight > 0 ? windowHeight : 1;
    _drawableWidth = drawableWidth > 0 ? drawableWidth : 1;
    _drawableHeight = drawableHeight > 0 ? drawableHeight : 1;
    _frame = frame;
}

Vec2 SdlInputTranslator::FromWindow(float x, float y) const {
    float sx = float(_drawableWidth) / float(_windowWidth),
          sy = float(_drawableHeight) / float(_windowHeight);
    return FromDrawable(x * sx, y * sy);
}

// With a drawable 1800 pixels high and the frame at (100, 50), the point (300, 200) becomes (200,
// 1550). Nothing is clamped, so points outside the frame come out negative or beyond its size.
Vec2 SdlInputTranslator::FromDrawable(float x, float y) const {
    // SDL counts from the top; the game from the bottom of its frame.
    return {x - _frame.x, float(_drawableHeight) - y - _frame.y};
}

bool SdlInputTranslator::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && _activeFinger < 0)
                input.SetPointerPosition(FromWindow(float(e.motion.x), float(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                _activeFinger >= 0)
                return true;
            // The position goes in before the button, so the pointer is already at the click when
            // its state changes.
            input.SetPointerPosition(FromWindow(float(e.button.x), float(e.button.y)));
            input.SetPointerDown(e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // The first finger down is the pointer until it lifts; other fingers are ignored.
            if (e.type == SDL_FINGERDOWN && _activeFinger < 0) _activeFinger = e.tfinger.fingerId;
            // A second finger stays ignored even after the first lifts: its moves do not match -1,
            // and only a new finger down claims the pointer.
            if (e.tfinger.fingerId != _activeFinger) return true;
            input.SetPointerPosition(
                FromDrawable(e.tfinger.x * _drawableWidth, e.tfinger.y * _drawableHeight));
            if (e.type == SDL_FINGERDOWN) input.SetPointerDown(true);
            if (e.type == SDL_FINGERUP) {
                input.SetPointerDown(false);
                _activeFinger = -1;
            }
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key;
            // Holding a key makes SDL send repeated key-down events, which are dropped here.
            // Repeats and unmapped keys still count as handled input.
            if (!e.key.repeat && KeyOf(e.key.keysym.scancode, key))
                input.SetKeyDown(key, e.type == SDL_KEYDOWN);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace Loom
