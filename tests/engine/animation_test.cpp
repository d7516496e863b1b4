#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/property_bindings.h"
#include "support/test_world.h"

using namespace Loom;
using LoomTest::ExpectNear;

namespace {

const int kAppear = Animator::StringToHash("Appear");
const int kIdle = Animator::StringToHash("Idle");
const int kProgress = Animator::StringToHash("Progress");

// Receives clip events and stands in for a renderer property (a melt weight).
class Receiver : public ComponentOf<Receiver> {
public:
    std::vector<std::uint64_t> completedAt;  // frames
    float weight = -1;
    void CompleteAppear() { completedAt.push_back(world().time().FrameCount()); }
    void SetWeight(float w) { weight = w; }
};

// A decor item: idle by default; "Appear" scales the body child up over 1 s, calls back at its end and
// goes on to "Idle" (a looping bob with an event at its start); "Idle" also jumps there directly.
std::shared_ptr<AnimatorController> DecorController() {
    auto appear = std::make_shared<AnimationClip>("Appear");
    appear->AddTrack<Vec3>("Body", PropertyBindings::LocalScale())
        .Key(0, Vec3::Zero(), Ease::Linear)
        .Key(1, Vec3::One());
    appear->AddEvent(1, "CompleteAppear", AnimationEvent::Call<Receiver>(&Receiver::CompleteAppear));
    auto idle = std::make_shared<AnimationClip>("Idle", true);
    idle->AddTrack<Vec3>("Body", PropertyBindings::LocalPosition())
        .Key(0, Vec3::Zero())
        .Key(0.5f, Vec3::Up())
        .Key(1, Vec3::Zero());
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Appear");
    c->AddTrigger("Idle");
    int empty = c->AddState("Empty");
    int a = c->AddState("Appear", appear);
    int i = c->AddState("Idle", idle);
    (void)empty;
    c->AddTransition(AnimatorController::kAnyState, a).When(kAppear);
    c->AddTransition(AnimatorController::kAnyState, i).When(kIdle);
    c->AddTransition(a, i).AfterExitTime(1);
    return c;
}

class AnimationTest : public LoomTest::WorldTest {
protected:
    GameObject& root = scene.CreateObject("Decor");
    GameObject& body = scene.CreateObject("Body", &root.transform());
    Receiver& receiver = root.AddComponent<Receiver>();
    Animator& animator = root.AddComponent<Animator>(DecorController());
};

TEST_F(AnimationTest, EndEventFiresOnceAtItsClipTime) {
    Step();
    animator.SetTrigger(kAppear);
    Step();  // enters Appear at time 0
    std::uint64_t entered = world.time().FrameCount();
    EXPECT_TRUE(animator.IsInState("Appear"));
    Step(9);
    EXPECT_TRUE(receiver.completedAt.empty());
    ExpectNear(body.transform().LocalScale(), {0.9f, 0.9f, 0.9f});
    Step();
    EXPECT_EQ(receiver.completedAt, (std::vector<std::uint64_t>{entered + 10}));
    Step(30);
    EXPECT_EQ(receiver.completedAt.size(), 1u) << "the clip ended and went on to Idle; no second call";
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimationTest, TriggerIsUsedUpByTheTransitionItStarts) {
    animator.SetTrigger(kAppear);  // before the first step, as right after instantiating
    Step();
    EXPECT_TRUE(animator.IsInState("Appear"));
    Step(3);
    EXPECT_TRUE(animator.IsInState("Appear")) << "not restarted by a trigger still set";
    EXPECT_GT(animator.StateTime(), 0.25f);
}

TEST_F(AnimationTest, LoopingClipWrapsAndKeepsWriting) {
    animator.SetTrigger(kIdle);
    Step();
    Step(5);
    ExpectNear(body.transform().LocalPosition(), {0, 1, 0});
    Step(7);  // 1.2 s into a 1 s loop
    ExpectNear(body.transform().LocalPosition(), {0, 0.4f, 0});
}

TEST_F(AnimationTest, SwitchedOffItStandsStillAndGoesOnWhenSwitchedOn) {
    animator.SetTrigger(kAppear);
    Step(4);
    animator.SetEnabled(false);
    Vec3 held = body.transform().LocalScale();
    Step(20);
    ExpectNear(body.transform().LocalScale(), held);
    EXPECT_TRUE(receiver.completedAt.empty());
    animator.SetEnabled(true);
    Step();
    EXPECT_GT(body.transform().LocalScale().x, held.x);
}

TEST_F(AnimationTest, ClipAtRestLeavesTheObjectToOthers) {
    animator.SetTrigger(kAppear);
    Step(15);  // Appear done, Idle running; go back to a resting state
    auto c = std::make_shared<AnimatorController>();
    auto pose = std::make_shared<AnimationClip>("Pose");
    pose->AddTrack<Vec3>("Body", PropertyBindings::LocalPosition()).Key(0, Vec3{1, 2, 3});
    c->AddState("Pose", pose);
    animator.SetController(c);
    Step();
    ExpectNear(body.transform().LocalPosition(), {1, 2, 3});
    body.transform().SetLocalPosition({7, 7, 7});  // a tween moving it afterwards
    Step(3);
    ExpectNear(body.transform().LocalPosition(), {7, 7, 7});
}

// A bead: a float parameter sets the time of the melt clip, whose track drives a property of a component.
TEST_F(AnimationTest, FloatParameterDrivesTheClipTime) {
    auto melt = std::make_shared<AnimationClip>("Melt");
    melt->AddTrack<float>("", PropertyBindings::Method<float>(&Receiver::SetWeight)).Key(0, 0).Key(1, 1);
    melt->AddEvent(1, "Melted", AnimationEvent::Call<Receiver>(&Receiver::CompleteAppear));
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Progress");
    int s = c->AddState("Melt", melt);
    c->GetState(s).timeParameter = kProgress;
    animator.SetController(c);

    struct Case {
        float progress, weight;
        std::size_t events;
    };
    const Case cases[] = {{0, 0, 0}, {0.25f, 0.25f, 0}, {0.6f, 0.6f, 0}, {1.05f, 1, 1}, {1.2f, 1, 1}};
    for (const Case& k : cases) {
        animator.SetFloat(kProgress, k.progress);
        Step();
        EXPECT_NEAR(receiver.weight, k.weight, 1e-5f) << k.progress;
        EXPECT_EQ(receiver.completedAt.size(), k.events) << k.progress;
    }
    EXPECT_FLOAT_EQ(animator.GetFloat(kProgress), 1.2f);
}

// A melt clip (weight 0 to 1 over a second) held still, so the animator rests; each case changes one thing
// that must wake it. Someone else writes the weight meanwhile, so a write shows the animator stepped.
TEST_F(AnimationTest, AtRestItWakesForAParameterItsSpeedAndItsController) {
    struct Case {
        const char* what;
        bool clock;  // the state runs on the clock (and has reached its end) instead of the parameter
        std::function<void(Animator&, AnimatorController&)> change;
        float weight;  // after one more step
    };
    const Case cases[] = {
        {"nothing", false, [](Animator&, AnimatorController&) {}, -1},
        {"the parameter", false, [](Animator& a, AnimatorController&) { a.SetFloat(kProgress, 0.7f); }, 0.7f},
        {"the same parameter value", false,
         [](Animator& a, AnimatorController&) { a.SetFloat(kProgress, 0.5f); }, -1},
        {"the state put on the clock", false,
         [](Animator&, AnimatorController& c) {
             c.GetState(0).timeParameter = AnimatorController::kNoParameter;
         },
         0.6f},
        {"the speed turned back", true, [](Animator& a, AnimatorController&) { a.speed = -1; }, 0.9f},
    };
    for (const Case& k : cases) {
        auto melt = std::make_shared<AnimationClip>("Melt");
        melt->AddTrack<float>("", PropertyBindings::Method<float>(&Receiver::SetWeight))
            .Key(0, 0, Ease::Linear)
            .Key(1, 1);
        auto c = std::make_shared<AnimatorController>();
        c->AddFloat("Progress");
        c->AddState("Melt", melt);
        if (!k.clock) c->GetState(0).timeParameter = kProgress;
        animator.SetController(c);
        animator.speed = 1;
        animator.SetFloat(kProgress, 0.5f);
        Step(k.clock ? 15 : 3);
        EXPECT_NEAR(receiver.weight, k.clock ? 1 : 0.5f, 1e-5f) << k.what;
        receiver.weight = -1;
        Step();
        EXPECT_EQ(receiver.weight, -1) << k.what << ": at rest, nothing written";
        k.change(animator, *c);
        Step();
        EXPECT_NEAR(receiver.weight, k.weight, 1e-4f) << k.what;
    }
}

TEST_F(AnimationTest, CurveEasesEachStretchAndHoldsItsEnds) {
    AnimationCurve<float> curve;
    curve.Add(1, 10, Ease::InQuad).Add(3, 30, Ease::Linear).Add(2, 20, Ease::Linear);  // keys out of order
    struct Case {
        float time, value;
    };
    const Case cases[] = {{0, 10}, {1, 10}, {1.5f, 12.5f}, {2, 20}, {2.5f, 25}, {3, 30}, {9, 30}};
    for (const Case& c : cases) EXPECT_NEAR(curve.Sample(c.time), c.value, 1e-4f) << c.time;
}

TEST_F(AnimationTest, CopyFromATemplateAnimatesItsOwnChild) {
    auto& tmpl = scene.CreateTemplate("Decor template");
    auto& tmplBody = scene.CreateObject("Body", &tmpl.transform());
    tmpl.AddComponent<Receiver>();
    tmpl.AddComponent<Animator>(DecorController()).SetTrigger(kAppear);
    auto& copy = scene.Instantiate(tmpl);
    Step(6);
    EXPECT_GT(copy.transform().Find("Body")->LocalScale().x, 0.3f);
    ExpectNear(tmplBody.transform().LocalScale(), Vec3::One());
}

}  // namespace
