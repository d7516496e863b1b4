/*
 * Checks the timing and state of a game HUD by driving it through simulated frames instead of real
 * time. The fixture builds a fresh HUD for each test. A test then calls the HUD's methods, steps
 * the frame driver through a stretch of animation, and reads back panel positions, bar fill, label
 * scale and active flags. Checks made with no step after a call pin down what that call does at
 * once. The last test also paints the HUD and reads pixels.
 */
#include "crafting/tweezers_screen_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "scene/tweezers_hud_builder.h"
#include "support/temp_folder.h"
#include "support/ui_raster.h"
#include "support/ui_test_world.h"

using namespace Loom;

namespace {

class TweezersScreenUITest : public LoomTest::UiWorldTest {
protected:
    static constexpr float kFrame = 0.02f;
    // One step advances the world by 0.02 s, so timings here are only as fine as a frame.
    HeadlessDriver frames{world, kFrame};
    Pegloom::TweezersScreenUI* hud = nullptr;
    int undos = 0;

    // The base set-up runs first so that the HUD is built into a prepared scene. The handler
    // captures the fixture to count undo events.
    void SetUp() override {
        UiWorldTest::SetUp();
        hud = &Pegloom::TweezersHudBuilder::Build(scene);
        hud->UndoAction.Subscribe([this] { ++undos; });
    }
    // Adding 0.5 rounds to the nearest frame. Without it, a quotient such as 0.3 / 0.02 that lands
    // just under 15 would be cut to 14 steps.
    void Run(float seconds) { frames.Step(static_cast<int>(seconds / kFrame + 0.5f)); }
    float Bar() const { return hud->BonusProgressImage()->FillAmount(); }
    bool LabelShown() const { return hud->BonusLabel()->gameObject().ActiveSelf(); }
    float LabelScale() const { return hud->BonusLabel()->transform().LocalScale().x; }
    // Press and release each get their own frame, so the HUD sees both states. The position is
    // read once, so the button must have finished sliding in before this is called.
    void Click(const RectTransform& rt) {
        world.input().SetPointerPosition(Centre(rt));
        world.input().SetPointerDown(true);
        frames.Step();
        world.input().SetPointerDown(false);
        frames.Step();
    }
};

TEST_F(TweezersScreenUITest, StartsHiddenAndInactiveWithItsPanelsOffScreen) {
    EXPECT_FALSE(hud->gameObject().ActiveSelf());
    RectTransform& top = *hud->TopRectTransform();
    RectTransform& undo = *hud->UndoRectTransform();
    EXPECT_FLOAT_EQ(top.AnchoredPosition().y, top.Height());
    EXPECT_FLOAT_EQ(undo.AnchoredPosition().x, undo.Width());
    EXPECT_FALSE(LabelShown());
    EXPECT_FLOAT_EQ(Bar(), 0);
    // Off screen means off screen: the panels lie outside the canvas.
    EXPECT_GE(top.ScreenRect().y, world.screen().Height() - 1.0f);
    EXPECT_GE(undo.ScreenRect().x, world.screen().Width() - 1.0f);
}

TEST_F(TweezersScreenUITest, ShowSlidesThePanelsInAndHideSlidesThemOut) {
    hud->Show();
    EXPECT_TRUE(hud->gameObject().ActiveSelf());
    Run(0.3f);
    EXPECT_NEAR(hud->TopRectTransform()->AnchoredPosition().y, 0, 1e-3f);
    EXPECT_NEAR(hud->UndoRectTransform()->AnchoredPosition().x, -36, 1e-3f) << "the authored padding";
    hud->Hide();
    // The object must stay active while its panels are still moving. It is active 0.2 s after the
    // hide and inactive by 0.32 s.
    Run(0.2f);
    EXPECT_TRUE(hud->gameObject().ActiveSelf());
    Run(0.12f);
    EXPECT_FALSE(hud->gameObject().ActiveSelf());
}

TEST_F(TweezersScreenUITest, ShowingWhileItSlidesOutKeepsItUp) {
    hud->Show();
    Run(0.3f);
    hud->Hide();
    Run(0.1f);
    hud->Show();
    // Runs well past the moment when the interrupted hide would have switched the object off, so a
    // leftover deactivation would show up here.
    Run(0.5f);
    EXPECT_TRUE(hud->gameObject().ActiveSelf());
    EXPECT_NEAR(hud->TopRectTransform()->AnchoredPosition().y, 0, 1e-3f);
}

TEST_F(TweezersScreenUITest, BarUpdatesWithinATenthCompleteTheEarlierOne) {
    hud->UpdatePerfectBonusBar(0.25f);
    // Two frames are 0.04 s, which leaves the 0.1 s fill partway.
    frames.Step(2);
    EXPECT_GT(Bar(), 0);
    EXPECT_LT(Bar(), 0.25f);
    hud->UpdatePerfectBonusBar(0.5f);
    // No frame has run since the second call, so the jump to 0.25 happens inside that call.
    EXPECT_FLOAT_EQ(Bar(), 0.25f) << "the first fill jumps to its end";
    Run(0.1f);
    EXPECT_FLOAT_EQ(Bar(), 0.5f);
    EXPECT_FALSE(hud->HasBarSequence());
}

TEST_F(TweezersScreenUITest, TheBonusPopsTheLabelAndDrainsTheBar) {
    hud->UpdatePerfectBonusBar(1);
    hud->ShowPerfectBonus(5);
    EXPECT_TRUE(LabelShown());
    Run(0.1f);
    EXPECT_FLOAT_EQ(Bar(), 1);
    Run(0.1f);
    EXPECT_NEAR(LabelScale(), 1, 1e-4f);
    // The drain follows the 0.1 s fill and lasts 5 s. At 2.6 s in, (5.1 - 2.6) / 5 leaves 0.5.
    Run(2.4f);  // halfway through the drain
    EXPECT_NEAR(Bar(), 0.5f, 0.02f);
    Run(2.5f);  // 5.1 s in: drained
    EXPECT_NEAR(Bar(), 0, 1e-4f);
    EXPECT_TRUE(LabelShown());
    Run(0.1f);
    EXPECT_FALSE(LabelShown());
    EXPECT_NEAR(LabelScale(), 0, 1e-4f);
    EXPECT_FALSE(hud->HasBarSequence());
}

TEST_F(TweezersScreenUITest, AResetWhileTheLabelShowsEndsTheBonusAtOnceAndPopsTheLabelAway) {
    hud->UpdatePerfectBonusBar(1);
    hud->ShowPerfectBonus(5);
    Run(1);
    // The next three checks run before any frame, so this call itself must finish the bonus and
    // restore the label.
    hud->UpdatePerfectBonusBar(0);
    // The running bonus jumped to its end, then the label came back at full size to shrink away.
    EXPECT_TRUE(LabelShown());
    EXPECT_FLOAT_EQ(LabelScale(), 1);
    EXPECT_FLOAT_EQ(Bar(), 0);
    Run(0.1f);
    EXPECT_FALSE(LabelShown());
    EXPECT_NEAR(LabelScale(), 0, 1e-4f);
}

TEST_F(TweezersScreenUITest, AResetWithTheLabelHiddenOnlyEmptiesTheBar) {
    hud->UpdatePerfectBonusBar(0.5f);
    // Lets the fill finish first, so the reset starts from a settled bar.
    Run(0.2f);
    hud->UpdatePerfectBonusBar(0);
    EXPECT_FALSE(LabelShown());
    Run(0.1f);
    EXPECT_FLOAT_EQ(Bar(), 0);
    EXPECT_FALSE(LabelShown());
}

TEST_F(TweezersScreenUITest, TheUndoButtonReportsClicksOnlyWhileEnabled) {
    hud->Show();
    // The slide must be over so that the click lands on the button at rest; otherwise a count of
    // zero could just mean a miss.
    Run(0.4f);
    Click(*hud->UndoRectTransform());
    EXPECT_EQ(undos, 0) << "greyed out from the start";
    hud->UpdateUndo(true);
    Click(*hud->UndoRectTransform());
    EXPECT_EQ(undos, 1);
    hud->UpdateUndo(false);
    Click(*hud->UndoRectTransform());
    EXPECT_EQ(undos, 1);
}

// The HUD drawn by the CPU painter while the bonus runs: written as a PNG (to PEGLOOM_UI_PNG_DIR when set)
// for people to look at; the checks read pixels where the bar, the label and the button must be.
TEST_F(TweezersScreenUITest, LooksRightWhileTheBonusRuns) {
    hud->Show();
    hud->UpdateUndo(true);
    hud->UpdatePerfectBonusBar(1);
    hud->ShowPerfectBonus(5);
    // One second in, the bar is about (5.1 - 1) / 5 = 0.82 full, so its right end is already
    // empty.
    Run(1);
    UiDrawList list;
    ui.BuildDrawList(list);
    LoomTest::UiRaster raster(1080, 1920, Color::Hex(0xf4efe6));
    raster.Draw(list);
    const char* dir = std::getenv("PEGLOOM_UI_PNG_DIR");
    LoomTest::TempFolder folder;
    // The variable may be unset, and building a string from a null pointer is undefined, hence the
    // test first.
    std::string path = (dir ? std::string(dir) : folder.Path()) + "/tweezers_hud.png";
    EXPECT_TRUE(raster.WritePng(path)) << path;

    auto centre = [](const RectTransform& rt) {
        Rect r = rt.ScreenRect();
        return Vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    };
    // The left end of the bar is still filled with the bonus pink; the right end has drained.
    Rect bar = hud->BonusProgressImage()->GetRectTransform()->ScreenRect();
    Color filled = raster.At(static_cast<int>(bar.x + 30), static_cast<int>(bar.y + bar.height * 0.5f));
    Color drained =
        raster.At(static_cast<int>(bar.x + bar.width - 30), static_cast<int>(bar.y + bar.height * 0.5f));
    // Red minus green tells pink from pale colours without fixing an exact shade. The background
    // 0xf4efe6 differs by only 5/255, about 0.02.
    EXPECT_GT(filled.r - filled.g, 0.3f);
    EXPECT_LT(drained.r - drained.g, 0.2f);
    EXPECT_GT(bar.y, 1920 * 0.8f) << "at the top of the screen";
    // The undo button sits on the right edge in full colour.
    Vec2 undo = centre(*hud->UndoRectTransform());
    EXPECT_GT(undo.x, 1080 * 0.8f);
    Rect undoRect = hud->UndoRectTransform()->ScreenRect();
    EXPECT_LE(undoRect.x + undoRect.width, 1080.0f);
    Color button = raster.At(static_cast<int>(undo.x - 60), static_cast<int>(undo.y));
    // The spread between the strongest and weakest channel is zero for any grey, so a greyed-out
    // button would fail.
    float saturation = std::max({button.r, button.g, button.b}) - std::min({button.r, button.g, button.b});
    EXPECT_GT(saturation, 0.2f);
    // Some of the label's pixels are its pink.
    Rect label = hud->BonusLabel()->GetRectTransform()->ScreenRect();
    int pink = 0;
    // Samples every third pixel along the label's middle row, since glyphs cover only part of it.
    // At least six must be pink.
    for (int x = static_cast<int>(label.x); x < static_cast<int>(label.x + label.width); x += 3) {
        Color c = raster.At(x, static_cast<int>(label.y + label.height * 0.5f));
        pink += (c.r > 0.7f && c.g < 0.5f) ? 1 : 0;
    }
    EXPECT_GT(pink, 5);
}

}  // namespace
