/*
 * Checks where rectangles land on screen and how tweens move them. A rectangle is worked out from
 * its parent's rectangle, its anchors, pivot, position and size, and then scaled by the canvas,
 * which compares the screen with a 1080 x 1920 reference. Changes made on a rectangle can be read
 * back at once, while a new screen size or a new parent is looked at after a frame has been
 * stepped. Coordinates are pixels with the origin at the lower left and y pointing up. The tween
 * tests run each kind on a panel, halfway, to its end and past the panel's destruction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/ui_tweens.h"
#include "support/ui_test_world.h"

using namespace Loom;
using LoomTest::ExpectRect;

namespace {

// Position and size are in reference units and the result is in pixels, so one set of inputs can
// be tried on several screens.
struct RectCase {
    const char* name;
    int screenW, screenH;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // screen pixels
};

using UiLayoutTest = LoomTest::UiWorldTest;

class RectOnScreen : public LoomTest::UiWorldTest, public ::testing::WithParamInterface<RectCase> {};

// For the bottom strip the anchors span the full 1080, and a size of -40 makes it 1040 wide. The
// pivot at half its width sits at 540, so it starts at 540 - 520 = 20. On the half-size screen
// each number halves: 520 wide, starting at 10. For the tall screen, the panel's top is 30 x
// 1.10397 = 33.12 below 2340 and its height is 80 x 1.10397 = 88.32, so its lower edge is at
// 2218.56.
TEST_P(RectOnScreen, AnchorsAndPivotGiveThePixelRectangle) {
    const RectCase& c = GetParam();
    // Set before the canvas is made, so the canvas starts with the right scale and no frame has to
    // be stepped.
    world.screen().SetSize(c.screenW, c.screenH);
    Canvas& canvas = MakeCanvas();
    auto& rt = RectTransform::Create(scene, "Panel", &canvas.transform());
    rt.Set(c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
    ExpectRect(rt.ScreenRect(), c.expected);
    // The pivot is the object's world position: UI positions are screen points.
    Vec3 p = rt.transform().Position();
    // With a pivot of (1, 0) and a rectangle from 440 to 640 at height 960, the object stands at
    // (640, 960), its lower right corner.
    EXPECT_NEAR(p.x, c.expected.x + c.pivot.x * c.expected.width, 0.01f);
    EXPECT_NEAR(p.y, c.expected.y + c.pivot.y * c.expected.height, 0.01f);
}

// 1080 x 1920 is the reference (scale 1); 540 x 960 halves everything; 1080 x 2340 scales by
// sqrt(2340 / 1920) = 1.1039701 (width and height blended half and half).
INSTANTIATE_TEST_SUITE_P(
    Screens, RectOnScreen,
    ::testing::Values(
        RectCase{"CentredRef",
                 1080,
                 1920,
                 {.5f, .5f},
                 {.5f, .5f},
                 {.5f, .5f},
                 {0, 0},
                 {200, 100},
                 {440, 910, 200, 100}},
        RectCase{"TopLeftRef", 1080, 1920, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 80}, {20, 1810, 300, 80}},
        RectCase{
            "BottomStripRef", 1080, 1920, {0, 0}, {1, 0}, {.5f, 0}, {0, 50}, {-40, 200}, {20, 50, 1040, 200}},
        RectCase{
            "InsetRef", 1080, 1920, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200}, {50, 100, 980, 1720}},
        RectCase{"OffCentrePivotRef",
                 1080,
                 1920,
                 {.5f, .5f},
                 {.5f, .5f},
                 {1, 0},
                 {100, 0},
                 {200, 100},
                 {440, 960, 200, 100}},
        RectCase{"CentredHalf",
                 540,
                 960,
                 {.5f, .5f},
                 {.5f, .5f},
                 {.5f, .5f},
                 {0, 0},
                 {200, 100},
                 {220, 455, 100, 50}},
        RectCase{"TopLeftHalf", 540, 960, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 80}, {10, 905, 150, 40}},
        RectCase{
            "BottomStripHalf", 540, 960, {0, 0}, {1, 0}, {.5f, 0}, {0, 50}, {-40, 200}, {10, 25, 520, 100}},
        RectCase{"InsetHalf", 540, 960, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200}, {25, 50, 490, 860}},
        RectCase{"TopLeftTall",
                 1080,
                 2340,
                 {0, 1},
                 {0, 1},
                 {0, 1},
                 {20, -30},
                 {300, 80},
                 {22.0794f, 2218.5635f, 331.1910f, 88.3176f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiLayoutTest, ChildSitsInItsParentsRectangle) {
    Canvas& canvas = MakeCanvas();
    auto& panel = MakeRect(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 300}, {0, 0});  // lower-left pivot
    // Anchored by its own upper right corner to that of the panel, 10 inside it: x is 540 + 400 -
    // 10 - 50 = 880 and y is 960 + 300 - 10 - 40 = 1210.
    auto& badge = MakeRect(panel, "Badge", {1, 1}, {-10, -10}, {50, 40}, {1, 1});
    ExpectRect(panel.ScreenRect(), {540, 960, 400, 300});
    ExpectRect(badge.ScreenRect(), {540 + 400 - 10 - 50, 960 + 300 - 10 - 40, 50, 40});

    // Growing the parent moves the child with the corner it is anchored to.
    panel.SetSizeDelta({600, 300});
    // Read with no frame in between: a change of the parent has to reach rectangles below it that
    // were already worked out. The badge goes from 880 to 1080, the 200 the panel grew.
    ExpectRect(badge.ScreenRect(), {540 + 600 - 10 - 50, 960 + 300 - 10 - 40, 50, 40});
    // Moving the parent carries the child along.
    panel.SetAnchoredPosition({-100, 0});
    ExpectRect(badge.ScreenRect(), {440 + 600 - 10 - 50, 960 + 300 - 10 - 40, 50, 40});
}

TEST_F(UiLayoutTest, ObjectScaleShrinksTheRectangleAboutThePivot) {
    Canvas& canvas = MakeCanvas();
    auto& button = MakeRect(canvas, "Button", {0.5f, 0.5f}, {0, 0}, {200, 100});
    button.transform().SetLocalScale({0.5f, 0.5f, 1});
    // Half of 200 x 100 around the centre: 540 - 50 = 490 and 960 - 25 = 935.
    ExpectRect(button.ScreenRect(), {490, 935, 100, 50});
    button.transform().SetLocalScale({0, 0, 0});
    // The point is the pivot itself, the one place where a rectangle without area could still
    // claim a hit.
    EXPECT_FALSE(button.ContainsScreenPoint({540, 960}));
}

TEST_F(UiLayoutTest, ScreenChangeReLaysTheCanvasOnTheNextFrame) {
    Canvas& canvas = MakeCanvas();
    auto& strip = RectTransform::Create(scene, "Strip", &canvas.transform());
    strip.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    world.screen().SetSize(540, 960);
    // The canvas takes up the new screen size during a frame, so the rectangle is read after this
    // step.
    Step();
    // The scale is now 0.5: the strip keeps the full width of 540, its height of 100 becomes 50,
    // and hanging from the top it starts at 960 - 50 = 910.
    ExpectRect(strip.ScreenRect(), {0, 910, 540, 50});
}

TEST_F(UiLayoutTest, ReparentedRectangleFollowsItsNewParentAfterAFrame) {
    Canvas& canvas = MakeCanvas();
    auto& left = MakeRect(canvas, "Left", {0, 0}, {0, 0}, {100, 100}, {0, 0});
    auto& right = MakeRect(canvas, "Right", {1, 0}, {0, 0}, {100, 100}, {1, 0});
    auto& item = MakeRect(left, "Item", {0.5f, 0.5f}, {0, 0}, {10, 10});
    item.transform().SetParent(&right.transform(), false);
    Step();
    // The new parent covers 980 to 1080 across and 0 to 100 up. Its centre is (1030, 50), and half
    // the item's size off that gives (1025, 45).
    ExpectRect(item.ScreenRect(), {1080 - 50 - 5, 45, 10, 10});
}

// The template's rectangle is filled in with no canvas above it. The copy must be laid out against
// the canvas it is put in, with no frame stepped: its upper right corner meets the screen's, at
// 1080 - 64 = 1016 and 1920 - 64 = 1856.
TEST_F(UiLayoutTest, InstantiatedTemplateIsLaidOutInItsNewParent) {
    Canvas& canvas = MakeCanvas();
    auto& tmpl = scene.CreateTemplate("Coin");
    tmpl.AddComponent<RectTransform>().Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {64, 64});
    GameObject& copy = scene.Instantiate(tmpl, &canvas.transform());
    ExpectRect(copy.GetComponent<RectTransform>()->ScreenRect(), {1080 - 64, 1920 - 64, 64, 64});
}

// The kinds of tween differ in what they change, so a case brings its own way to start one and to
// read a single number back, and the test body stays the same.
struct UiTweenCase {
    const char* name;
    // Starts the tween on the panel (anchored at 0, 0, fill 1, opacity 1) and reads the value back.
    std::function<TweenPtr(TweenManager&, RectTransform&, Image&)> start;
    std::function<float(RectTransform&, Image&)> read;
    float from, target;
};

class UiTweens : public LoomTest::UiWorldTest, public ::testing::WithParamInterface<UiTweenCase> {};

TEST_P(UiTweens, ReachTheirTargetAndStopWithTheTarget) {
    const UiTweenCase& c = GetParam();
    Canvas& canvas = MakeCanvas();
    auto& panel = MakeRect(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {100, 100});
    Image& image = panel.gameObject().AddComponent<Image>();
    // With a linear ease half the time means half the way, which makes the value in the middle
    // easy to state.
    c.start(tweens, panel, image)->SetEase(Ease::Linear);
    Step(2);  // 0.2 of 0.4 s
    // Halfway from 0 to 300 is 150. Fill and fade run downwards, from 1 to 0, and pass 0.5.
    EXPECT_NEAR(c.read(panel, image), (c.from + c.target) * 0.5f, 1e-4f);
    Step(2);
    EXPECT_NEAR(c.read(panel, image), c.target, 1e-5f);

    // A tween on a panel that is destroyed stops silently.
    auto& doomed = MakeRect(canvas, "Doomed", {0.5f, 0.5f}, {0, 0}, {100, 100});
    Image& doomedImage = doomed.gameObject().AddComponent<Image>();
    // The handle is kept so that the tween can still be asked for its state once its panel is
    // gone.
    TweenPtr t = c.start(tweens, doomed, doomedImage);
    scene.Destroy(doomed.gameObject());
    Step(5);
    EXPECT_FALSE(t->IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UiTweens,
    ::testing::Values(
        UiTweenCase{"AnchorPos",
                    [](TweenManager& m, RectTransform& r, Image&) {
                        // The reader adds both coordinates, so one number covers the two: 80 - 40
                        // = 40 at the end and 20 halfway.
                        return TweenAnchorPos(m, r, {80, -40}, 0.4f);
                    },
                    [](RectTransform& r, Image&) { return r.AnchoredPosition().x + r.AnchoredPosition().y; },
                    0, 40},
        UiTweenCase{
            "AnchorPosX",
            [](TweenManager& m, RectTransform& r, Image&) { return TweenAnchorPosX(m, r, 300, 0.4f); },
            [](RectTransform& r, Image&) { return r.AnchoredPosition().x; }, 0, 300},
        UiTweenCase{
            "AnchorPosY",
            [](TweenManager& m, RectTransform& r, Image&) { return TweenAnchorPosY(m, r, -120, 0.4f); },
            [](RectTransform& r, Image&) { return r.transform().LocalPosition().y; }, 0, -120},
        UiTweenCase{"Fill",
                    [](TweenManager& m, RectTransform&, Image& i) { return TweenFillAmount(m, i, 0, 0.4f); },
                    [](RectTransform&, Image& i) { return i.FillAmount(); }, 1, 0},
        UiTweenCase{"Fade",
                    [](TweenManager& m, RectTransform&, Image& i) { return TweenFade(m, i, 0, 0.4f); },
                    [](RectTransform&, Image& i) { return i.Alpha(); }, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
