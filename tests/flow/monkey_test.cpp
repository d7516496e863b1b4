#include "autoplay/monkey.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

using Pegloom::Monkey;

namespace {

// Stands for the autopilot: presses the pointer and a key whenever it is handed a frame.
class PressingGuide : public Loom::FrameSystem {
public:
    bool fed = false;
    void OnFeedInput(Loom::World& world) override {
        fed = true;
        world.input().SetPointerDown(true);
        world.input().SetKeyDown(Loom::Key::Space, true);
    }
};

// Reads each frame's input once it is polled, and whether the guide had that frame.
class Watcher : public Loom::FrameSystem {
public:
    explicit Watcher(PressingGuide& guide) : _guide(guide) {}
    int frames = 0, guided = 0, spansHandedOver = 0, heldIntoASpan = 0, escapes = 0;
    void OnInput(Loom::World& world) override {
        Loom::Input& input = world.input();
        ++frames;
        escapes += input.KeyHeld(Loom::Key::Escape) || input.KeyReleasedThisFrame(Loom::Key::Escape);
        const bool guidedNow = _guide.fed;
        _guide.fed = false;
        guided += guidedNow;
        if (guidedNow && !_wasGuided) {
            ++spansHandedOver;
            bool anyKey = false;
            for (Loom::Key key : Monkey::kKeys)
                anyKey = anyKey || (key != Loom::Key::Space && input.KeyHeld(key));
            // The guide's own press shows as this frame's press, never as a hold left from the monkey.
            heldIntoASpan += anyKey || (input.PointerHeld() && !input.PointerPressedThisFrame());
        }
        _wasGuided = guidedNow;
    }

private:
    PressingGuide& _guide;
    bool _wasGuided = false;
};

class MonkeyTest : public LoomTest::WorldTest {};

// Over a long run the monkey never touches the quit key, hands spans to its guide, and lets go of the
// pointer and every key before each of them: the guide never starts in the middle of a random drag.
TEST_F(MonkeyTest, HandsSpansToItsGuideHavingLetGoAndNeverPressesTheQuitKey) {
    world.screen().SetSize(540, 960);
    PressingGuide guide;
    Monkey::Settings settings;
    settings.seed = 9;
    Monkey monkey(world, settings, &guide);
    Watcher watcher(guide);
    world.AddSystem(watcher);
    Step(20'000);
    world.RemoveSystem(watcher);
    EXPECT_EQ(watcher.escapes, 0);
    EXPECT_GT(watcher.spansHandedOver, 5);
    EXPECT_EQ(watcher.heldIntoASpan, 0);
    EXPECT_EQ(watcher.guided, monkey.Done().guidedFrames);
    EXPECT_GT(monkey.Done().taps, 0);
    EXPECT_GT(monkey.Done().drags, 0);
    EXPECT_GT(monkey.Done().keys, 0);
    EXPECT_EQ(monkey.Done().aimedTaps, 0) << "no button in this world";
}

}  // namespace
