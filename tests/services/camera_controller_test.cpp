/*
 * Checks when the camera controller reports a finished switch and which virtual camera ends up
 * live. EnableCamera changes which camera objects are active; the brain notices this during the
 * next frame step and cuts or blends. The report comes in that same frame for a cut and after the
 * blend's duration for a blend. The fixture writes each report as a frame number with the two
 * camera names, so comparing one list checks timing, count and direction together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tweening.h"
#include "scene/camera_rig.h"
#include "support/test_world.h"

using namespace Pegloom;

namespace {

class CameraControllerTest : public LoomTest::WorldTest {
protected:
    // Declared ahead of the reference below, which points into it; members are initialised in the
    // order they are declared.
    CameraRig rig = BuildCameraRig(scene);
    CameraController& controller = rig.controller;
    // The one camera that starts active, so the first frame step takes it live.
    VirtualCamera& a = Virtual("a", true);
    VirtualCamera& b = Virtual("b", false);
    VirtualCamera& c = Virtual("c", false);
    // Frame of each report, with its cameras.
    std::vector<std::string> reports;
    EventToken token;

    VirtualCamera& Virtual(const std::string& name, bool active) {
        auto& o = scene.CreateObject(name);
        o.SetActive(active);
        return o.AddComponent<VirtualCamera>();
    }
    static std::string Name(const Ref<VirtualCamera>& v) { return v ? v->gameObject().Name() : "none"; }
    // Called before the first step, this also catches the start-up cut; called after it, the list
    // begins with what the test itself asks for.
    void Listen() {
        token = controller.OnCameraTransitionComplete.Subscribe(
            [this](Ref<VirtualCamera> from, Ref<VirtualCamera> to) {
                reports.push_back(std::to_string(world.time().FrameCount()) + ": " + Name(from) + " -> " +
                                  Name(to));
            });
    }
    std::string Frame(int offset) { return std::to_string(world.time().FrameCount() + offset); }
};

TEST_F(CameraControllerTest, CutReportsOnceAtOnceWithAnEmptyFromCamera) {
    Listen();
    Step();  // the start-up camera goes live with a cut
    EXPECT_EQ(reports, (std::vector<std::string>{"1: none -> a"}));
    // A blend of length 0 counts as a cut.
    rig.brain.Blends().Set("a", "b", {Ease::Linear, 0});
    controller.EnableCamera(b);
    EXPECT_FALSE(a.gameObject().ActiveSelf());
    // One step is enough for the cut; the two extra ones would show a repeated report.
    Step(3);
    EXPECT_EQ(reports, (std::vector<std::string>{"1: none -> a", "2: none -> b"}));
}

TEST_F(CameraControllerTest, BlendReportsAfterItsDurationOfGameTime) {
    Step();
    Listen();
    controller.EnableCamera(b);
    Step();  // the brain notices the switch in this frame's late step; 2 s are 20 frames from here
    Step(5);
    world.time().SetTimeScale(0);
    Step(50);
    EXPECT_TRUE(reports.empty()) << "the wait stands still with the time scale at 0";
    world.time().SetTimeScale(1);
    // Five of the blend's 20 frames are used up and the 50 stopped ones do not count, so 15
    // remain. The text is made here because the frame number has to be taken after the stop.
    std::string expected = Frame(15) + ": a -> b";
    Step(14);
    EXPECT_TRUE(reports.empty());
    Step();
    EXPECT_EQ(reports, (std::vector<std::string>{expected}));
    Step(30);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(CameraControllerTest, SecondSwitchDuringABlendCancelsTheFirstReport) {
    Step();
    Listen();
    controller.EnableCamera(b);
    Step(10);
    controller.EnableCamera(c);
    Step();
    // Counted from the frame in which the second switch is noticed. The from camera is b, although
    // the blend towards it was only half done.
    std::string expected = Frame(20) + ": b -> c";
    // Long enough for the first blend's report to arrive as well if it were still pending.
    Step(40);
    EXPECT_EQ(reports, (std::vector<std::string>{expected}));
}

TEST_F(CameraControllerTest, LateSubscriberWaitsForTheNextSwitch) {
    Step();
    controller.EnableCamera(b);
    Step(25);  // reported to nobody
    Listen();
    Step(30);
    EXPECT_TRUE(reports.empty());
    rig.brain.Blends().Set("b", "c", {Ease::Linear, 0});
    controller.EnableCamera(c);
    Step();
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(CameraControllerTest, EnablingTheLiveCameraAgainReportsAtOnce) {
    Step();
    Listen();
    // The start-up step has already made this camera live, so there is nothing to blend; the
    // report has an empty from camera, as a cut has.
    controller.EnableCamera(a);
    Step();
    EXPECT_EQ(reports, (std::vector<std::string>{Frame(0) + ": none -> a"}));
    EXPECT_TRUE(a.gameObject().ActiveSelf());
}

TEST_F(CameraControllerTest, EnableBeforeAnyCameraIsLiveStillGoesToTheGivenOne) {
    Listen();
    controller.EnableCamera(b);  // before the brain's first look: nothing live to switch off
    Step();
    EXPECT_EQ(rig.brain.ActiveVirtualCamera(), &b);
    // The camera that was active from the start gets no report of its own.
    EXPECT_EQ(reports, (std::vector<std::string>{"1: none -> b"}));
}

TEST_F(CameraControllerTest, SeveralSwitchesInOneFrameLeaveOnlyTheLastAskedForActive) {
    VirtualCamera& d = Virtual("d", false);
    VirtualCamera& e = Virtual("e", false);
    std::vector<VirtualCamera*> all{&a, &b, &c, &d, &e};
    Step();
    // Each row is one frame's requests; the brain takes the last one live at the frame's end.
    std::vector<std::vector<VirtualCamera*>> frames{{&b, &c}, {&d, &e}, {&b}};
    for (const auto& requests : frames) {
        for (VirtualCamera* camera : requests) controller.EnableCamera(*camera);
        VirtualCamera* last = requests.back();
        SCOPED_TRACE("last asked for " + last->gameObject().Name());
        for (VirtualCamera* camera : all)
            EXPECT_EQ(camera->gameObject().ActiveSelf(), camera == last) << camera->gameObject().Name();
        Step();
        EXPECT_EQ(rig.brain.ActiveVirtualCamera(), last);
    }
}

TEST_F(CameraControllerTest, OutputCameraIsTheRigsCamera) {
    EXPECT_EQ(controller.OutputCamera(), &rig.camera);
    EXPECT_EQ(Camera::Main(scene), &rig.camera);
}

}  // namespace
