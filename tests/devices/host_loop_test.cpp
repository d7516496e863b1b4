/*
 * Runs a HostLoop on the fixture's world and checks why it ends, how many frames it counts and
 * what its screenshot holds. A test describes the run with Plan, hands it to a loop together with
 * an optional per-frame callback, calls Run once, and then reads the loop's result or the written
 * image. The callback sees the loop between frames, so it can end the run, press keys or measure
 * time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/backends/host_loop.h"
#include "engine/render/bitmap.h"
#include "support/gpu_world.h"
#include "support/temp_folder.h"

using namespace Loom;

namespace {

class HostLoopTest : public LoomTest::GpuWorldTest {};

// Zero frames sets no target by itself: Plan(0, 7) runs on to the cap of 7.
LoopOptions Plan(int frames, int cap = 0, std::string screenshot = {}, float delta = 1.0f / 60) {
    LoopOptions o;
    o.frames = frames;
    o.headlessFrameCap = cap;
    o.screenshot = std::move(screenshot);
    o.fixedDelta = delta;
    return o;
}

// How a headless run ends: the frames asked for, the command done, the safety cap, or Escape.
TEST_F(HostLoopTest, EndsForTheFirstReasonThatHolds) {
    struct Case {
        const char* name;
        LoopOptions options;
        std::function<bool(HostLoop&)> onFrame;
        LoopEnd end;
        int frames;
    };
    // The frame is already counted when the callback runs, so doneAt(3) returns true at a count of
    // 3 and the loop ends there.
    auto doneAt = [](int frame) { return [frame](HostLoop& l) { return l.FramesRun() == frame; }; };
    // With escapeAt(5) the callback sets the key down at count 3 and up at count 4. Frame 4 sees
    // the press and frame 5 the release, and the release is what quits.
    auto escapeAt = [](int frame) {
        return [frame](HostLoop& l) {
            l.world().input().SetKeyDown(
                Key::Escape, l.FramesRun() == frame - 2);  // down for one frame, released in the next
            return false;
        };
    };
    const Case cases[] = {
        {"FramesAsked", Plan(4), {}, LoopEnd::FramesRun, 4},
        {"DoneFirst", Plan(10), doneAt(3), LoopEnd::Done, 3},
        {"FramesBeforeDone", Plan(2), doneAt(3), LoopEnd::FramesRun, 2},
        {"CappedWhenNothingEndsIt", Plan(0, 7), {}, LoopEnd::Capped, 7},
        {"EscapeReleased", Plan(10), escapeAt(5), LoopEnd::Quit, 5},
    };
    for (const Case& c : cases) {
        HostLoop loop(*host, c.options, c.onFrame);
        ASSERT_TRUE(loop.Run()) << c.name;
        EXPECT_EQ(loop.End(), c.end) << c.name;
        EXPECT_EQ(loop.FramesRun(), c.frames) << c.name;
        EXPECT_FALSE(loop.Tick()) << c.name << ": an ended loop steps nothing";
        EXPECT_EQ(loop.FramesRun(), c.frames) << c.name;
        // The cases share one world, so the key is let go and one step taken to keep Escape from
        // carrying over into the next loop.
        world.input().SetKeyDown(Key::Escape, false);
        world.Step(0.1f);
    }
}

// Headless, the world is stepped at the fixed delta without drawing; a screenshot draws the world as it
// stands, so what is written is still the finished picture.
TEST_F(HostLoopTest, HeadlessStepsWithoutDrawingAndDrawsWhatIsReadBack) {
    AddCamera({0, 0, -5}, {0, 0, 0}, Color::Hex(0x3366cc));
    LoomTest::TempFolder folder;
    float elapsed = 0;
    HostLoop loop(*host, Plan(5, 0, folder / "last.png", 0.25f), [&](HostLoop& l) {
        elapsed += l.world().time().UnscaledDelta();
        EXPECT_EQ(host->render().Stats().cameras, 0) << "frame " << l.FramesRun() << " was drawn";
        return false;
    });
    ASSERT_TRUE(loop.Run());
    // Five frames of 0.25 s each.
    EXPECT_FLOAT_EQ(elapsed, 1.25f);
    Bitmap shot;
    ASSERT_TRUE(Bitmap::LoadPng(folder / "last.png", shot));
    LoomTest::ExpectColorNear(shot.At(kWidth / 2, kHeight / 2), Color::Hex(0x3366cc));
}

TEST_F(HostLoopTest, AScreenshotAloneRunsOneFrame) {
    AddCamera({0, 0, -5}, {0, 0, 0}, Color::Hex(0xcc6633));
    LoomTest::TempFolder folder;
    HostLoop loop(*host, Plan(0, 0, folder / "first.png"));
    ASSERT_TRUE(loop.Run());
    EXPECT_EQ(loop.FramesRun(), 1);
    EXPECT_TRUE(folder.Has("first.png"));
}

TEST_F(HostLoopTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    LoomTest::TempFolder folder;
    // The folders in this path are not created, so the write has nowhere to go and Run must report
    // it, naming the file.
    HostLoop loop(*host, Plan(0, 0, folder / "missing/folder/shot.png"));
    Status ran = loop.Run();
    EXPECT_FALSE(ran);
    EXPECT_NE(ran.error().find("shot.png"), std::string::npos) << ran.error();
}

}  // namespace
