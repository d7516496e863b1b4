/*
 * Feeds hand-made SDL events through the translator and reads the resulting pointer and key state
 * from Input. Send handles one event and then polls, so each event gets an input frame of its own
 * and pressed or released edges can be checked between sends. Expected positions are in drawable
 * pixels with y counted upwards, measured from the game's frame rather than the window.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/backends/sdl_input_translator.h"

using namespace Loom;

namespace {

// A high-DPI window: 540x960 screen units, 1080x1920 pixels.
class SdlInputTest : public ::testing::Test {
protected:
    // Window size first, then drawable size, then the game's frame within the drawable. Here one
    // window unit is two pixels and the frame fills everything.
    void SetUp() override { translator.SetSizes(540, 960, 1080, 1920, {0, 0, 1080, 1920}); }
    void Send(const SDL_Event& e) {
        translator.Handle(e, input);
        input.Poll();
    }
    // SDL_Event is a union, so only the member that matches the type may be filled in: motion for
    // moves, button for presses and releases.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = button;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not in window units.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        return e;
    }

    SdlInputTranslator translator;
    Input input;
};

TEST_F(SdlInputTest, MousePositionsBecomeDrawablePixelsCountedFromTheBottom) {
    // x is 10 * 2 = 20. The top edge, y = 0, becomes the full height of 1920.
    Send(Mouse(SDL_MOUSEMOTION, 10, 0));
    EXPECT_EQ(input.PointerPosition(), Vec2(20, 1920));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 270, 960));
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(540, 0));
    // Other buttons and mouse events made up from touches do not press.
    Send(Mouse(SDL_MOUSEBUTTONUP, 270, 960, 0, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(input.PointerHeld());
    Send(Mouse(SDL_MOUSEBUTTONUP, 270, 960));
    EXPECT_FALSE(input.PointerHeld());
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(input.PointerHeld());
}

TEST_F(SdlInputTest, FirstFingerIsThePointerUntilItLifts) {
    // x is 0.25 * 1080 = 270 and y is 1920 - 0.75 * 1920 = 480.
    Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(270, 480));
    Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));  // a second finger changes nothing
    Send(Finger(SDL_FINGERUP, 8, 0.9f, 0.1f));
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(270, 480));
    Send(Mouse(SDL_MOUSEMOTION, 1, 1));  // the mouse waits while a finger is down
    EXPECT_EQ(input.PointerPosition(), Vec2(270, 480));
    // The lift carries its own position, and the pointer moves there as it is released: the middle
    // of the window is (540, 960).
    Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(540, 960));
    Send(Finger(SDL_FINGERDOWN, 8, 0, 0));  // now the next finger is the pointer
    EXPECT_TRUE(input.PointerHeld());
}

// A landscape window shows the game in a centred column: positions count from that column's corner.
TEST_F(SdlInputTest, PositionsAreInTheGamesFrameWhenTheWindowIsWider) {
    // The scale is again 2, but the game's column starts 656 pixels in. The click below gives 480
    // * 2 - 656 = 304 and 1080 - 270 * 2 = 540.
    translator.SetSizes(960, 540, 1920, 1080, {656, 0, 608, 1080});
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 480, 270));
    EXPECT_EQ(input.PointerPosition(), Vec2(304, 540));
    // 328 * 2 is exactly 656, the column's left edge, and 540 * 2 is the bottom, hence the origin.
    Send(Mouse(SDL_MOUSEBUTTONUP, 328, 540));
    EXPECT_EQ(input.PointerPosition(), Vec2(0, 0));
    // Fractions span the whole window, not the column: 0.5 * 1920 - 656 = 304 and 1080 - 0.25 *
    // 1080 = 810.
    Send(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f));
    EXPECT_EQ(input.PointerPosition(), Vec2(304, 810));
}

TEST_F(SdlInputTest, GameKeysAreMappedAndRepeatsIgnored) {
    const struct {
        SDL_Scancode code;
        Key key;
    } keys[] = {{SDL_SCANCODE_SPACE, Key::Space},
                {SDL_SCANCODE_BACKSPACE, Key::Backspace},
                {SDL_SCANCODE_LCTRL, Key::LeftControl},
                {SDL_SCANCODE_ESCAPE, Key::Escape}};
    for (auto& k : keys) {
        Send(KeyEvent(SDL_KEYDOWN, k.code));
        EXPECT_TRUE(input.KeyPressedThisFrame(k.key));
        Send(KeyEvent(SDL_KEYDOWN, k.code, true));  // held down: the repeat is no new press
        EXPECT_FALSE(input.KeyPressedThisFrame(k.key));
        EXPECT_TRUE(input.KeyHeld(k.key));
        Send(KeyEvent(SDL_KEYUP, k.code));
        EXPECT_TRUE(input.KeyReleasedThisFrame(k.key));
    }
    // Handle is called directly because Send drops its result, and a false result is how the quit
    // request is reported.
    EXPECT_FALSE(translator.Handle(SDL_Event{SDL_QUIT}, input));
}

}  // namespace
