/*
 * Checks when routines run, wait, stop and die with their host, then the order of the parts of a
 * frame and the counting of time holds. The routines write into a shared list, and tests compare
 * it after a number of steps. The waits are chosen for steps of about a tenth of a second: 0.3
 * seconds is still open after two steps and over after three. A guard object inside some routines
 * shows when their frame is destroyed, which the list alone could not tell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

using namespace Loom;

namespace {

class Host : public ComponentOf<Host> {};

// Notes when the routine's frame goes away, whether it finished or was stopped.
struct FrameGuard {
    // Points at a local variable of the test, while the world belongs to the fixture and lives
    // longer. A routine holding a guard must therefore be gone before the test returns.
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

class RoutineTest : public LoomTest::WorldTest {
protected:
    GameObject& hostObject = scene.CreateObject("Host");
    Host& host = hostObject.AddComponent<Host>();
    std::vector<std::string> log;

    // The name is taken by value so that it is kept in the routine's frame. A reference to the
    // caller's temporary string would dangle after the first wait.
    Routine Seconds(float s, std::string name) {
        co_await WaitSeconds(s);
        log.push_back(name);
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    // The captures live in the lambda object and not in the routine's frame, so the lambda is kept
    // in a named variable for as long as the routine may run. Calling a temporary lambda would
    // leave them dangling after the first wait.
    auto body = [this]() -> Routine {
        log.push_back("start");
        co_await WaitFrame();
        log.push_back("next frame");
    };
    auto handle = host.StartRoutine(body());
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(world.routines().IsRunning(handle));
    Step();
    EXPECT_EQ(log.back(), "next frame");
    EXPECT_FALSE(world.routines().IsRunning(handle));
}

TEST_F(RoutineTest, WaitsSecondsOfScaledTime) {
    host.StartRoutine(Seconds(0.3f, "done"));
    Step(2);
    EXPECT_TRUE(log.empty());
    // About 0.2 of the 0.3 seconds have passed. Ten steps at scale zero must add nothing, and one
    // ordinary step then finishes the wait.
    world.time().SetTimeScale(0);
    Step(10);
    EXPECT_TRUE(log.empty());
    world.time().SetTimeScale(1);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

TEST_F(RoutineTest, UnscaledWaitIgnoresTheTimeScale) {
    auto body = [this]() -> Routine {
        co_await WaitSeconds(0.2f, true);
        log.push_back("real");
    };
    world.time().SetTimeScale(0);
    host.StartRoutine(body());
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
}

TEST_F(RoutineTest, WaitUntilChecksOnceAFrame) {
    bool flag = false;
    auto body = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        log.push_back("flag");
    };
    host.StartRoutine(body());
    // The condition stays false through three frames; once the flag is set, the next step has to
    // notice it.
    Step(3);
    EXPECT_TRUE(log.empty());
    flag = true;
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"flag"}));
}

TEST_F(RoutineTest, StopByHandleAndStopAgainDoesNothing) {
    bool destroyed = false;
    auto body = [&]() -> Routine {
        FrameGuard guard{&destroyed};
        co_await WaitSeconds(1);
        log.push_back("never");
    };
    auto handle = host.StartRoutine(body());
    Step();
    host.StopRoutine(handle);
    // Checked without a Step, so stopping has to destroy the frame, guard included, before it
    // returns.
    EXPECT_TRUE(destroyed);
    host.StopRoutine(handle);
    host.StopRoutine(RoutineHandle{});
    Step(20);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, StoppingAFinishedRoutineLeavesOthersAlone) {
    auto finished = host.StartRoutine(Seconds(0.1f, "short"));
    host.StartRoutine(Seconds(0.3f, "long"));
    Step();
    // This handle is stale, as its routine ended in the step before. Stopping it must match
    // nothing, so "long" still ends on the third step.
    host.StopRoutine(finished);
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"short", "long"}));
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    // Declared before the lambda that captures it and filled when StartRoutine returns. The
    // routine's first wait is needed for that: without it the body would run at once and read an
    // empty handle.
    RoutineHandle self;
    auto body = [&]() -> Routine {
        co_await WaitFrame();
        host.StopRoutine(self);
        log.push_back("after stop");  // runs up to the next wait, then the frame goes
        co_await WaitFrame();
        log.push_back("never");
    };
    self = host.StartRoutine(body());
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
}

TEST_F(RoutineTest, DiesWithItsHost) {
    bool destroyed = false;
    auto body = [&]() -> Routine {
        FrameGuard guard{&destroyed};
        co_await WaitSeconds(0.2f);
        log.push_back("never");
    };
    host.StartRoutine(body());
    scene.Destroy(hostObject);
    // The host goes at the end of this frame. The wait of 0.2 seconds outlasts one step, so the
    // guard fires because of the host and not because the routine finished.
    Step();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(world.routines().Count(), 0u);
    Step(5);
    EXPECT_TRUE(log.empty());
}

// Records which part of the frame it was called from.
class PhaseRecorder : public ComponentOf<PhaseRecorder> {
public:
    std::vector<std::string>* log = nullptr;
    void OnUpdate() override { log->push_back("update"); }
    void OnLateUpdate() override { log->push_back("late"); }
};

class PhaseSystem : public FrameSystem {
public:
    std::vector<std::string>* log = nullptr;
    void OnPhysics(World&) override { log->push_back("physics"); }
    void OnRender(World&) override { log->push_back("render"); }
};

TEST_F(RoutineTest, FrameRunsItsPartsInOrder) {
    auto& rec = scene.CreateObject("Recorder").AddComponent<PhaseRecorder>();
    rec.log = &log;
    PhaseSystem system;
    system.log = &log;
    world.AddSystem(system);
    Step();  // the recorder's first frame step comes the frame after its creation
    log.clear();
    auto body = [this]() -> Routine {
        // Moves the entry into the next frame; without the wait it would be written during
        // StartRoutine, ahead of "update".
        co_await WaitFrame();
        log.push_back("routine");
        co_await WaitEndOfFrame();
        log.push_back("end of frame");
    };
    host.StartRoutine(body());
    // A tween of no length that changes nothing: its completion marks the point where tweens run
    // in the frame.
    tweens.Float(nullptr, 0, 1, 0, [](float) {})->OnComplete([this] { log.push_back("tween"); });
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "routine", "tween", "late", "physics", "render",
                                             "end of frame"}));
    // The system is a local variable, so the world must let go of it before the test returns.
    world.RemoveSystem(system);
}

}  // namespace

namespace {

TEST(GameTimeHold, OverlappingHoldsRestoreTheScaleTheFirstOneFound) {
    GameTime time;
    time.SetTimeScale(0.5f);
    time.HoldAtZero();
    // The scale is already zero here. Saving it again would lose the 0.5, so a second hold may
    // raise the count but not replace the saved scale.
    time.HoldAtZero();
    time.ReleaseHold();
    EXPECT_EQ(time.TimeScale(), 0);  // the second overlay is still up
    time.ReleaseHold();
    EXPECT_EQ(time.TimeScale(), 0.5f);
    time.ReleaseHold();  // unmatched: nothing to restore
    EXPECT_EQ(time.TimeScale(), 0.5f);
    EXPECT_EQ(time.Holds(), 0);
}

}  // namespace
