/*
 * Puts a camera brain on an output object, switches virtual cameras on and off under it, and
 * checks the notices raised and where the output ends up. Tests change what is active and then
 * call Step, which is when the brain picks a camera and moves the output. The second fixture adds
 * a target group and measures, in view fractions, how a camera framing it fits the group. The
 * blend tests count on 0.1 seconds per step: ten steps are half of the default two-second blend.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/cameras/camera_brain.h"
#include "engine/cameras/camera_target_group.h"
#include "engine/cameras/virtual_camera.h"
#include "support/test_world.h"

using namespace Loom;
using LoomTest::ExpectNear;

namespace {

class CameraBrainTest : public LoomTest::WorldTest {
protected:
    // Members are built in this order, and the camera and the brain are both added to the output
    // object, so it must stay declared first.
    GameObject& output = scene.CreateObject("output");
    Camera& camera = output.AddComponent<Camera>();
    CameraBrain& brain = output.AddComponent<CameraBrain>();
    std::vector<std::string> notices;

    // Turns both events into lines of text in one list, so a test can compare which notices came,
    // how many and in what order with a single expectation.
    void SetUp() override {
        brain.OnCameraActivated.Subscribe([this](Ref<VirtualCamera> from, Ref<VirtualCamera> to) {
            std::string line = "activated " + Name(from) + " -> " + Name(to);
            // The suffix appears only while a blend exists, so its absence in an expected line
            // also proves that there was none. A two-second blend prints as "2.000000" and is cut
            // to "2.0".
            if (auto blend = brain.ActiveBlend())
                line += " blend " + std::to_string(blend->Duration()).substr(0, 3);
            notices.push_back(line);
        });
        brain.OnCameraCut.Subscribe(
            [this](CameraBrain& b) { notices.push_back("cut " + Name(b.ActiveVirtualCamera())); });
    }
    // Accepts an empty reference, which the brain passes as the old camera when nothing was live
    // before.
    static std::string Name(const Ref<VirtualCamera>& c) { return c ? c->gameObject().Name() : "none"; }

    // The object is switched on or off before the component is added, so a camera asked for as
    // inactive does not count as activated until a test turns it on. The returned reference
    // belongs to the scene's object.
    VirtualCamera& Virtual(const std::string& name, Vec3 at, bool active = true) {
        auto& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        o.SetActive(active);
        return o.AddComponent<VirtualCamera>();
    }
    // Both changes happen between two steps, so the brain sees the new camera active and the old
    // one gone at its next look, with no frame where nothing is live.
    void Switch(VirtualCamera& from, VirtualCamera& to) {
        from.gameObject().SetActive(false);
        to.gameObject().SetActive(true);
    }
};

TEST_F(CameraBrainTest, FirstLiveCameraIsACut) {
    Virtual("a", {1, 2, 3});
    Step();
    EXPECT_EQ(notices, (std::vector<std::string>{"activated none -> a", "cut a"}));
    ExpectNear(output.transform().Position(), {1, 2, 3});
    Step(3);
    EXPECT_EQ(notices.size(), 2u) << "no notice while nothing changes";
}

// The first step after the switch starts the blend at zero progress, so the output is still at 0.
// Ten steps reach 5, thirty steps at time scale 0 add nothing, and 4 + 6 more complete the twenty
// steps of two seconds.
TEST_F(CameraBrainTest, DefaultBlendEasesOverTwoSecondsOfScaledTime) {
    auto& a = Virtual("a", {0, 0, 0});
    auto& b = Virtual("b", {10, 0, 0}, false);
    Step();
    notices.clear();
    Switch(a, b);
    Step();
    // Readable from inside the notice, and afterwards while it runs.
    EXPECT_EQ(notices, (std::vector<std::string>{"activated a -> b blend 2.0"}));
    ASSERT_TRUE(brain.IsBlending());
    EXPECT_EQ(brain.ActiveBlend()->From().Get(), &a);
    ExpectNear(output.transform().Position(), {0, 0, 0});

    Step(10);  // half way; an in-out ease is at its middle there
    EXPECT_NEAR(output.transform().Position().x, 5, 1e-3f);
    world.time().SetTimeScale(0);
    Step(30);
    EXPECT_NEAR(output.transform().Position().x, 5, 1e-3f) << "no game time, no progress";
    world.time().SetTimeScale(1);
    Step(4);
    // Only bounds are checked here, because at 14 of 20 steps the exact position depends on the
    // shape of the ease.
    float x = output.transform().Position().x;
    EXPECT_GT(x, 5);
    EXPECT_LT(x, 10);
    Step(6);
    ExpectNear(output.transform().Position(), {10, 0, 0});
    EXPECT_FALSE(brain.IsBlending());
}

// An exact pair beats entries that match just one end: "c" to "b" takes 0 seconds although the 3
// and 4 second entries name one of those cameras too. A pair that no entry covers, such as "x" to
// "y", gets the default 2.
TEST_F(CameraBrainTest, BlendTablePicksTheClosestMatch) {
    CameraBlendTable table;
    table.defaultBlend = {Ease::InOutSine, 2};
    table.Set("a", "b", {Ease::Linear, 1});
    table.Set("", "b", {Ease::Linear, 3});
    table.Set("c", "", {Ease::Linear, 4});
    table.Set("c", "b", {Ease::Linear, 0});
    struct Case {
        const char *from, *to;
        float seconds;
    };
    const Case cases[] = {{"a", "b", 1}, {"x", "b", 3}, {"c", "x", 4}, {"c", "b", 0}, {"x", "y", 2}};
    for (const Case& c : cases)
        EXPECT_EQ(table.Find(c.from, c.to).seconds, c.seconds) << c.from << "->" << c.to;
}

// With no time to spread the move over, the brain makes no blend at all: the notice has no suffix,
// a cut notice follows, and the output is at b within the same step.
TEST_F(CameraBrainTest, ZeroSecondBlendIsACut) {
    auto& a = Virtual("a", {0, 0, 0});
    auto& b = Virtual("b", {10, 0, 0}, false);
    brain.Blends().Set("a", "b", {Ease::Linear, 0});
    Step();
    notices.clear();
    Switch(a, b);
    Step();
    EXPECT_EQ(notices, (std::vector<std::string>{"activated a -> b", "cut b"}));
    ExpectNear(output.transform().Position(), {10, 0, 0});
}

// Activation order decides, not creation order, and a camera that is still active stays a
// candidate: when b goes off, a is live again without being reactivated.
TEST_F(CameraBrainTest, MostRecentlyActivatedCameraIsLive) {
    auto& a = Virtual("a", {0, 0, 0});
    auto& b = Virtual("b", {5, 0, 0}, false);
    Step();
    b.gameObject().SetActive(true);  // a stays active too
    Step();
    EXPECT_EQ(brain.ActiveVirtualCamera(), &b);
    b.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(brain.ActiveVirtualCamera(), &a) << "back to the one still active";
}

// The brain looks once per step, so b going off and on between two steps leaves the same camera
// live. The fresh activation still counts: the running blend from a is dropped and the output
// jumps to b.
TEST_F(CameraBrainTest, LiveCameraActivatedAgainBeforeTheBrainLooksIsACut) {
    auto& a = Virtual("a", {0, 0, 0});
    auto& b = Virtual("b", {10, 0, 0}, false);
    Step();
    Switch(a, b);
    Step(5);  // blending
    notices.clear();
    b.gameObject().SetActive(false);
    b.gameObject().SetActive(true);
    Step();
    EXPECT_EQ(notices, (std::vector<std::string>{"activated b -> b", "cut b"}));
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(output.transform().Position(), {10, 0, 0});
}

// A third camera takes over in the middle of a blend. The new blend must leave from the blended
// position, since starting from b's own place at x = 10 would make the picture jump.
TEST_F(CameraBrainTest, SwitchDuringABlendStartsFromWhereTheViewIs) {
    auto& a = Virtual("a", {0, 0, 0});
    auto& b = Virtual("b", {10, 0, 0}, false);
    auto& c = Virtual("c", {0, 10, 0}, false);
    Step();
    Switch(a, b);
    // One step starts the blend and ten advance it, which puts the output half way between a and
    // b.
    Step(11);
    Vec3 midway = output.transform().Position();
    Switch(b, c);
    Step();
    ExpectNear(output.transform().Position(), midway);
    // The blend still names b as its source, even though the view it starts from is not b's own.
    EXPECT_EQ(brain.ActiveBlend()->From().Get(), &b);
    Step(20);
    ExpectNear(output.transform().Position(), {0, 10, 0});
}

// Once a step has passed with no live camera, the brain forgets the last one: b is announced as
// coming from none, so there is nothing to blend from and it cuts.
TEST_F(CameraBrainTest, NothingActiveHoldsTheViewAndTheNextCameraCutsIn) {
    auto& a = Virtual("a", {0, 0, 0});
    auto& b = Virtual("b", {10, 0, 0}, false);
    Step();
    a.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(brain.ActiveVirtualCamera(), nullptr);
    notices.clear();
    b.gameObject().SetActive(true);
    Step();
    EXPECT_EQ(notices, (std::vector<std::string>{"activated none -> b", "cut b"}));
}

// Keeps the created target objects in a list beside the group, in the same order, so that tests
// can move a target or measure where it lands on screen.
class FramingTest : public CameraBrainTest {
protected:
    GameObject& groupObject = scene.CreateObject("group");
    CameraTargetGroup& group = groupObject.AddComponent<CameraTargetGroup>();
    std::vector<GameObject*> points;

    void AddTarget(Vec3 at, float weight = 1, float radius = 0) {
        auto& p = scene.CreateObject("p");
        p.transform().SetPosition(at);
        points.push_back(&p);
        // The group refers to the transform rather than copying the position, so a target moved
        // later is seen by the framing.
        group.targets.push_back({Ref<Transform>(p.transform()), weight, radius});
    }
    // The tilted rotation makes the group's extent differ along the view's axes. A margin of 0.1
    // of the view on each side leaves the range -0.8 to 0.8, because the full range -1 to 1 is two
    // units wide.
    VirtualCamera& Framing() {
        auto& v = Virtual("framing", {0, 10, 0});
        v.transform().SetEulerAngles({60, 30, 0});  // looking down and across
        v.framing = group;
        v.framingSettings.margin = 0.1f;
        return v;
    }
    // The screen-space fraction (-1..1 across the view) of a world point.
    Vec2 Ndc(Vec3 p) {
        // Maps pixels to a range that does not depend on the screen size. On a view 1080 pixels
        // wide, 540 gives 0 and 972 gives 0.8.
        Vec3 s = camera.WorldToScreenPoint(p);
        Vec2 size = camera.PixelSize();
        return {2 * s.x / size.x - 1, 2 * s.y / size.y - 1};
    }
};

TEST_F(FramingTest, GroupFitsTheViewWithTheMarginAndTheViewDirectionStays) {
    world.screen().SetSize(1080, 1920);
    AddTarget({-3, 0, -2});
    AddTarget({4, 0, 1});
    AddTarget({0, 0, 5}, 1, 1);
    AddTarget({100, 0, 100}, 0);  // weight 0: left out
    auto& v = Framing();
    Quat rotation = v.transform().Rotation();
    Step();
    EXPECT_LT(Angle(output.transform().Rotation(), rotation), 1e-2f);
    float widest = 0;
    // Measures the three weighted targets and leaves out the fourth, which has weight 0 and may
    // lie outside the view.
    for (std::size_t i = 0; i < 3; ++i) {
        Vec2 n = Ndc(points[i]->transform().Position());
        EXPECT_LE(std::fabs(n.x), 0.8f + 1e-3f);
        EXPECT_LE(std::fabs(n.y), 0.8f + 1e-3f);
        widest = std::max({widest, std::fabs(n.x), std::fabs(n.y)});
    }
    // The bound is loose because only target centres are measured, while the third target's radius
    // of 1 also takes up room.
    EXPECT_GT(widest, 0.5f) << "framed tightly, not from far away";
}

// Moving an orthographic camera along its view direction does not change the size of the picture,
// so the fit has to come from the view size. The position projected on the forward axis must
// therefore stay the same.
TEST_F(FramingTest, OrthographicOutputSizesTheViewInstead) {
    world.screen().SetSize(1000, 500);
    camera.orthographic = true;
    AddTarget({-3, 0, 0});
    AddTarget({3, 0, 0});
    AddTarget({0, 0, 1});
    auto& v = Framing();
    float depthBefore = Dot(v.transform().Position(), v.transform().Forward());
    Step();
    EXPECT_NEAR(Dot(v.transform().Position(), v.transform().Forward()), depthBefore, 1e-3f)
        << "keeps its depth";
    float widest = 0;
    for (GameObject* p : points) {
        Vec2 n = Ndc(p->transform().Position());
        EXPECT_LE(std::fabs(n.x), 0.8f + 1e-3f);
        EXPECT_LE(std::fabs(n.y), 0.8f + 1e-3f);
        widest = std::max({widest, std::fabs(n.x), std::fabs(n.y)});
    }
    // No target has a radius here, so the outermost centre must land on the margin itself and the
    // check can be tight.
    EXPECT_NEAR(widest, 0.8f, 1e-3f);
}

// A window off the view's centre (the part a HUD leaves free) takes the whole group, and it fills the
// window along one side: the camera stands off the group's centre instead of backing away.
TEST_F(FramingTest, AWindowTakesTheGroupOffTheViewsCentre) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        world.screen().SetSize(1080, 1920);
        camera.orthographic = orthographic;
        // The group is emptied for the second round but the list of points is not, which is why
        // the loop below reads just the last two entries.
        group.targets.clear();
        AddTarget({-2, 0, -2});
        AddTarget({2, 0, 2});
        auto& v = Virtual(orthographic ? "ortho" : "persp", {0, 10, 0});
        v.transform().SetEulerAngles({90, 0, 0});  // straight down, a board on the table
        v.framing = group;
        v.framingSettings.margin = 0;
        v.framingSettings.windowMin = {0.1f, 0.3f};  // NDC -0.8 .. 0.6 across, -0.4 .. 0.8 up
        v.framingSettings.windowMax = {0.8f, 0.9f};
        Step();
        float left = 1, right = -1, bottom = 1, top = -1;
        for (std::size_t i = points.size() - 2; i < points.size(); ++i) {
            Vec2 n = Ndc(points[i]->transform().Position());
            left = std::min(left, n.x), right = std::max(right, n.x);
            bottom = std::min(bottom, n.y), top = std::max(top, n.y);
        }
        EXPECT_GE(left, -0.8f - 1e-3f);
        EXPECT_LE(right, 0.6f + 1e-3f);
        EXPECT_GE(bottom, -0.4f - 1e-3f);
        EXPECT_LE(top, 0.8f + 1e-3f);
        EXPECT_NEAR((left + right) * 0.5f, -0.1f, 1e-3f) << "centred in the window";
        EXPECT_NEAR((bottom + top) * 0.5f, 0.2f, 1e-3f);
        // The window is 1.4 wide and 1.2 high in view fractions. The larger of the two ratios must
        // be 1: one side is filled and the other may have room left.
        EXPECT_NEAR(std::max((right - left) / 1.4f, (top - bottom) / 1.2f), 1, 1e-3f) << "filling it";
        // With nothing live the view holds, and the next camera cuts in.
        v.gameObject().SetActive(false);
        Step();
    }
}

// The framing is worked out again only when something it looks at changes: each case changes one thing
// and the camera must move.
TEST_F(FramingTest, AnyChangeToTheGroupOrTheMarginReframes) {
    const struct {
        const char* what;
        std::function<void(VirtualCamera&)> change;
    } cases[] = {
        {"a member moved",
         [this](VirtualCamera&) {
             points[1]->transform().SetPosition({6, 0, 0});
         }},
        {"a member's parent moved",
         [this](VirtualCamera&) {
             points[0]->transform().Parent()->SetPosition({-5, 0, 0});
         }},
        {"a weight", [this](VirtualCamera&) { group.targets[2].weight = 0; }},
        {"a radius", [this](VirtualCamera&) { group.targets[1].radius = 3; }},
        {"the margin", [](VirtualCamera& v) { v.framingSettings.margin = 0.3f; }},
        {"a member gone", [this](VirtualCamera&) { scene.Destroy(*points[2]); }},
    };
    // Each round builds a new group and a new camera. Earlier cameras stay active, but the newest
    // one is live, and positions are read from that camera itself, so a blend on the output does
    // not matter.
    for (const auto& c : cases) {
        group.targets.clear();
        points.clear();
        auto& holder = scene.CreateObject("holder");
        AddTarget({-1, 0, 0});
        // Gives the first member a parent so that one case can move it without touching its own
        // transform, a change visible only in its world position.
        points[0]->transform().SetParent(&holder.transform(), true);
        AddTarget({1, 0, 0});
        AddTarget({0, 0, 4});
        auto& v = Framing();
        // Sixty steps let the smoothed movement die down. The extra step below proves that the
        // camera really rests, so that later movement can only come from the change.
        Step(60);
        Vec3 settled = v.transform().Position();
        Step();
        ExpectNear(v.transform().Position(), settled, 1e-4f);
        c.change(v);
        Step(2);
        EXPECT_GT(Distance(v.transform().Position(), settled), 0.05f) << c.what;
    }
}

// The first step places the camera, and a target then jumps from x = 1 to x = 9. One further step
// must cover between 1% and 50% of the way, which rules out both standing still and snapping.
TEST_F(FramingTest, NewTargetsAreApproachedSmoothly) {
    AddTarget({-1, 0, 0});
    AddTarget({1, 0, 0});
    auto& v = Framing();
    Step();
    Vec3 before = v.transform().Position();
    points[1]->transform().SetPosition({9, 0, 0});
    Step();
    Vec3 first = v.transform().Position();
    Step(40);
    Vec3 settled = v.transform().Position();
    float total = Distance(before, settled);
    // Guards the two fraction checks below, which would mean little if the camera hardly had to
    // move.
    ASSERT_GT(total, 1);
    EXPECT_GT(Distance(before, first), 0.01f * total);
    EXPECT_LT(Distance(before, first), 0.5f * total) << "one frame covers only part of the way";
    Step(5);
    ExpectNear(v.transform().Position(), settled, 1e-2f);
}

}  // namespace
