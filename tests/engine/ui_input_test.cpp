/*
 * Drives the UI with a simulated pointer and checks which button is clicked and whether a press is
 * kept from the world behind. Tests set the pointer's position and state on the world's input and
 * then step a frame, since the UI acts on input during a step. A click takes a press and a release
 * on the same button, and the topmost element under the pointer decides who gets it. Handlers add
 * to counters that the tests compare at the end. The flag for a press taken by the UI belongs to a
 * frame, so the moment it is read matters.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_effect.h"
#include "support/ui_test_world.h"

using namespace Loom;

namespace {

class UiInputTest : public LoomTest::UiWorldTest {
protected:
    // The base class has to be set up first, as the canvas is made in its scene.
    void SetUp() override {
        LoomTest::UiWorldTest::SetUp();
        canvas = &MakeCanvas();
    }
    // The handler keeps a reference to the counter, so the counter must live as long as the button
    // can be clicked.
    Button& Counted(const std::string& name, Vec2 position, int& clicks) {
        Button& b = MakeButton(*canvas, name, position);
        b.OnClick.Subscribe([&clicks] { ++clicks; });
        return b;
    }
    Vec2 CentreOf(Button& b) { return Centre(*b.gameObject().GetComponent<RectTransform>()); }
    // Sets the position before the button goes down, so the press belongs to the new place, and
    // steps one frame for the UI to see it.
    void PressAt(Vec2 p) {
        world.input().SetPointerPosition(p);
        world.input().SetPointerDown(true);
        Step();
    }
    void ReleaseAt(Vec2 p) {
        world.input().SetPointerPosition(p);
        world.input().SetPointerDown(false);
        Step();
    }
    Canvas* canvas = nullptr;
};

struct ClickCase {
    const char* name;
    bool interactable;
    float grey;  // grey-out effect factor
    int clicks;
};

class ButtonClick : public UiInputTest, public ::testing::WithParamInterface<ClickCase> {};

// The extra frames after the tap would show a click that is raised again while nothing is pressed.
TEST_P(ButtonClick, OnlyAnInteractableButtonRaisesAndOnlyOnce) {
    const ClickCase& c = GetParam();
    int clicks = 0;
    Button& b = Counted("B", {0, 0}, clicks);
    b.SetInteractable(c.interactable);
    b.gameObject().AddComponent<UiEffect>().SetEffectFactor(c.grey);
    Tap(CentreOf(b), 3);
    Step(3);
    EXPECT_EQ(clicks, c.clicks);
    // Whatever it did with it, the press never reached the world behind.
    EXPECT_FALSE(ui.PressTakenByUi());
}

// The last case separates looks from behaviour: a grey-out of 0.8 on an interactable button still
// gives its one click.
INSTANTIATE_TEST_SUITE_P(States, ButtonClick,
                         ::testing::Values(ClickCase{"Enabled", true, 0, 1},
                                           ClickCase{"GreyedNotInteractable", false, 0.8f, 0},
                                           ClickCase{"GreyOnlyLooks", true, 0.8f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiInputTest, PressAndReleaseMustHitTheSameButton) {
    int a = 0, b = 0;
    Button& left = Counted("A", {-300, 0}, a);
    Button& right = Counted("B", {300, 0}, b);
    PressAt(CentreOf(left));
    ReleaseAt(CentreOf(right));
    PressAt({540, 1700});  // nothing there
    ReleaseAt(CentreOf(right));
    EXPECT_EQ(a + b, 0);

    // Sliding off and back before letting go still clicks; the pressed tint shows only while over it.
    PressAt(CentreOf(left));
    // The tint is set on the button's target graphic, so the pressed look can be read without
    // drawing.
    Graphic* look = left.TargetGraphic();
    EXPECT_NE(look->StateTint(), Color::White());
    // Only the position changes: the pointer stays down, and the button remembers that the press
    // began on it.
    world.input().SetPointerPosition({540, 1700});
    Step();
    EXPECT_EQ(look->StateTint(), Color::White());
    world.input().SetPointerPosition(CentreOf(left));
    Step();
    ReleaseAt(CentreOf(left));
    // Exactly one: the two failed attempts above added nothing.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(look->StateTint(), Color::White());
}

// Both changes come before the step, so at the frame the pointer is already up again. The press
// has to be remembered as an event; looking at the current state would lose the tap.
TEST_F(UiInputTest, TapBetweenTwoFramesStillClicks) {
    int clicks = 0;
    Button& b = Counted("B", {0, 0}, clicks);
    world.input().SetPointerPosition(CentreOf(b));
    world.input().SetPointerDown(true);
    world.input().SetPointerDown(false);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui.PressTakenByUi());  // for this frame's world code
    Step();
    EXPECT_FALSE(ui.PressTakenByUi());
}

TEST_F(UiInputTest, ButtonTurnedOffWhileHeldDoesNotClick) {
    int clicks = 0;
    Button& b = Counted("B", {0, 0}, clicks);
    PressAt(CentreOf(b));
    // Switched off between press and release: whether the button may click is decided at the
    // release too, not just when it was pressed.
    b.SetInteractable(false);
    ReleaseAt(CentreOf(b));
    PressAt(CentreOf(b));
    b.gameObject().SetActive(false);
    ReleaseAt(CentreOf(b));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiInputTest, TopMostElementTakesThePress) {
    int under = 0, over = 0, other = 0;
    Counted("Under", {0, 0}, under);
    Button& top = Counted("Over", {50, 0}, over);  // later sibling: drawn on top
    // The upper button's centre is at 540 + 50 = 590, so the tap lands at 530, left of both
    // centres.
    Tap(CentreOf(top) - Vec2{60, 0});              // inside both
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);

    // A canvas with a higher sort order covers one made earlier, wherever it was created.
    Canvas& popup = MakeCanvas(5, "Popup");
    Counted("Other", {0, 0}, other);
    Button& cover = MakeButton(popup, "Cover", {0, 0}, {1000, 400});
    int covered = 0;
    cover.OnClick.Subscribe([&] { ++covered; });
    // 10 beats the popup's 5. On this canvas the button added last lies on top, so the tap goes to
    // it: one earlier click and this one make 2.
    canvas->SetSortOrder(10);
    Tap({540, 960});
    EXPECT_EQ(over + under + other, 2);  // the first canvas is on top again after its change
    EXPECT_EQ(covered, 0);
    // Back below the popup's 5, so the same point now belongs to the cover.
    canvas->SetSortOrder(0);
    Tap({540, 960});
    EXPECT_EQ(covered, 1);
}

// The greyed button is added last and covers the other. It raises nothing itself but still takes
// the press, so nobody clicks through a disabled button.
TEST_F(UiInputTest, GreyedButtonOnTopSwallowsThePress) {
    int below = 0, greyed = 0;
    Counted("Below", {0, 0}, below);
    Counted("Greyed", {0, 0}, greyed).SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(below + greyed, 0);
}

TEST_F(UiInputTest, OnlyCatchingVisibleGraphicsKeepThePressFromTheWorld) {
    auto& panel = MakeRect(*canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
    Image& image = panel.gameObject().AddComponent<Image>();
    // The flag has to be read between the two frames, while the press is the current one; the
    // release is always sent so the next press starts fresh.
    auto press = [&](Vec2 at) {
        PressAt(at);
        bool taken = ui.PressTakenByUi();
        ReleaseAt(at);
        return taken;
    };
    EXPECT_TRUE(press({540, 960}));
    EXPECT_TRUE(ui.PressTakenByUi()) << "the release frame belongs to the press";
    Step();
    EXPECT_FALSE(ui.PressTakenByUi());
    // The panel spans 340 to 740 across and 760 to 1160 up, so this point is outside it.
    EXPECT_FALSE(press({100, 100}));
    // Three ways to stop catching, tried one at a time with the former undone: no raycast target,
    // an inactive object, and a scale of zero that leaves no area to hit.
    image.SetRaycastTarget(false);
    EXPECT_FALSE(press({540, 960}));
    image.SetRaycastTarget(true);
    panel.gameObject().SetActive(false);
    EXPECT_FALSE(press({540, 960}));
    panel.gameObject().SetActive(true);
    panel.transform().SetLocalScale({0, 0, 0});
    EXPECT_FALSE(press({540, 960}));

    world.input().SetPointerPosition({100, 100});
    Step();
    EXPECT_FALSE(ui.PointerOverUi());
}

// The text is a child of the button and so drawn over it, yet the click must still count for the
// button.
TEST_F(UiInputTest, LabelOnAButtonPassesThePressToIt) {
    int clicks = 0;
    Button& b = Counted("B", {0, 0}, clicks);
    auto& text = RectTransform::Create(scene, "Text", &b.transform());
    text.gameObject().AddComponent<Label>().SetText("Start");
    Tap(CentreOf(b));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, HandlerMayDestroyItsOwnButton) {
    int clicks = 0;
    Button& b = Counted("B", {0, 0}, clicks);
    // Runs while the button's own click event is being raised, after the counting handler. Raising
    // the event must survive the button being destroyed in the middle of it.
    b.OnClick.Subscribe([&] { scene.Destroy(b.gameObject()); });
    Tap(CentreOf(b));
    // The point is written out because the button may no longer be asked for its centre.
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
