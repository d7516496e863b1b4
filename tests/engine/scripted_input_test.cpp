/*
 * Checks that scripted pointer and key input reaches the world's input state frame by frame. A
 * script is built by chaining calls, and each Step then plays one frame of it. Pressed and
 * released describe the change from the frame before, so they are true for a single frame, while
 * held lasts as long as the entry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/scripted_input.h"
#include "support/test_world.h"

using namespace Loom;

namespace {

class ScriptedInputTest : public LoomTest::WorldTest {
protected:
    void SetUp() override { world.AddSystem(script); }
    // The script is a member of this class and is destroyed before the base's world, so it has to
    // leave the world first.
    void TearDown() override { world.RemoveSystem(script); }
    ScriptedInput script;
};

TEST_F(ScriptedInputTest, PointerHeldForNFramesIsHeldExactlyThoseFrames) {
    script.Idle(1).Hold({40, 300}, 3);
    std::vector<bool> held, pressed, released;
    for (int i = 0; i < 6; ++i) {
        Step();
        held.push_back(world.input().PointerHeld());
        pressed.push_back(world.input().PointerPressedThisFrame());
        released.push_back(world.input().PointerReleasedThisFrame());
    }
    // Frame 0 idles, frames 1 to 3 hold, and the release shows in frame 4, the first one without
    // the pointer. The position outlasts the release.
    EXPECT_EQ(held, (std::vector<bool>{false, true, true, true, false, false}));
    EXPECT_EQ(pressed, (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_EQ(released, (std::vector<bool>{false, false, false, false, true, false}));
    EXPECT_EQ(world.input().PointerPosition(), Vec2(40, 300));
    EXPECT_TRUE(script.Done());
}

TEST_F(ScriptedInputTest, DragMovesTheHeldPointerToItsEnd) {
    script.Drag({0, 0}, {90, 30}, 4);
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        Step();
        EXPECT_TRUE(world.input().PointerHeld());
        xs.push_back(world.input().PointerPosition().x);
    }
    // Both ends are included, so 4 frames make 3 moves of 90 / 3 = 30.
    EXPECT_EQ(xs, (std::vector<float>{0, 30, 60, 90}));
}

TEST_F(ScriptedInputTest, KeysReleasedThisFrameDifferFromKeysHeld) {
    // The second entry drops Space but keeps the control key. Space is therefore released in the
    // third frame, and the control key in the fourth, when the script has run out.
    script.Keys({Key::LeftControl, Key::Space}, 2).Keys({Key::LeftControl}, 1);
    Step();
    EXPECT_TRUE(world.input().KeyHeld(Key::Space));
    EXPECT_TRUE(world.input().KeyPressedThisFrame(Key::Space));
    EXPECT_FALSE(world.input().KeyReleasedThisFrame(Key::Space));
    Step();
    EXPECT_TRUE(world.input().KeyHeld(Key::Space));
    EXPECT_FALSE(world.input().KeyPressedThisFrame(Key::Space));
    Step();
    EXPECT_FALSE(world.input().KeyHeld(Key::Space));
    EXPECT_TRUE(world.input().KeyReleasedThisFrame(Key::Space));
    EXPECT_TRUE(world.input().KeyHeld(Key::LeftControl));
    Step();
    EXPECT_TRUE(world.input().KeyReleasedThisFrame(Key::LeftControl));
    EXPECT_FALSE(world.input().KeyReleasedThisFrame(Key::Space));
}

}  // namespace
