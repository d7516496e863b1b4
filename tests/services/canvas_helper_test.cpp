/*
 * Checks how canvas helpers fit a "SafeArea" child to the screen's safe area and raise a notice
 * when the screen's size changes. Changes made to the screen are picked up at the next frame step,
 * so most tests change it, step and then read anchors or the notice count. Of several helpers in a
 * world, the first watches on behalf of the others, and a remaining one takes over when it is
 * destroyed. Notices and helpers belong to one world and do not reach another.
 */
#include <gtest/gtest.h>

#include "services/canvas_helper.h"
#include "support/ui_test_world.h"

using namespace Loom;
using LoomTest::ExpectRect;
using Pegloom::CanvasHelper;

namespace {

class CanvasHelperTest : public LoomTest::UiWorldTest {
protected:
    void SetUp() override {
        // The override replaces the base version, so it has to be called by hand, and before the
        // subscription that uses the world.
        LoomTest::UiWorldTest::SetUp();
        CanvasHelper::OnResolutionOrOrientationChanged(world).Subscribe([this] { ++notices; });
    }
    // A canvas with the helper; with a stretched "SafeArea" child unless told otherwise.
    CanvasHelper& MakeHelped(const std::string& name, bool withSafeArea = true) {
        Canvas& canvas = MakeCanvas(0, name);
        // Made before the helper is added, so the helper can find it from the start.
        if (withSafeArea) RectTransform::Create(scene, "SafeArea", &canvas.transform());
        return canvas.gameObject().AddComponent<CanvasHelper>();
    }
    int notices = 0;
};

TEST_F(CanvasHelperTest, SafeAreaChildCoversExactlyTheSafeArea) {
    world.screen().SetSize(1080, 2340);
    world.screen().SetSafeArea({0, 80, 1080, 2200});
    CanvasHelper& helper = MakeHelped("Canvas");
    RectTransform* safe = helper.GetSafeAreaTransform();
    ASSERT_NE(safe, nullptr);
    // Anchors are fractions of the screen. The bottom edge is 80 / 2340, about 0.034, and the top
    // edge (80 + 2200) / 2340, about 0.974, which leaves 60 pixels free above. No frame has been
    // stepped: the fit is already there.
    EXPECT_FLOAT_EQ(safe->AnchorMin().x, 0);
    EXPECT_FLOAT_EQ(safe->AnchorMin().y, 80.0f / 2340.0f);
    EXPECT_FLOAT_EQ(safe->AnchorMax().x, 1);
    EXPECT_FLOAT_EQ(safe->AnchorMax().y, 2280.0f / 2340.0f);
    ExpectRect(safe->ScreenRect(), {0, 80, 1080, 2200}, 0.05f);
}

TEST_F(CanvasHelperTest, CanvasWithoutSafeAreaChildIsWatchedButNeverChanged) {
    CanvasHelper& helper = MakeHelped("Plain", false);
    auto& other = RectTransform::Create(scene, "Other", &helper.transform());
    other.Set({0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // A child named SafeArea that is not a UI rectangle does not count either.
    scene.CreateObject("SafeArea", &helper.transform());
    // The first helper was added before the plain "SafeArea" object existed; this one meets it on
    // arrival and must still pass it over.
    CanvasHelper& late = helper.gameObject().AddComponent<CanvasHelper>();
    EXPECT_EQ(helper.GetSafeAreaTransform(), nullptr);
    EXPECT_EQ(late.GetSafeAreaTransform(), nullptr);

    Step();
    world.screen().SetSafeArea({0, 100, 1080, 1700});
    world.screen().SetSize(1080, 2000);
    Step();
    EXPECT_EQ(notices, 1);  // watched: the resolution change was seen
    EXPECT_EQ(other.AnchorMin(), Vec2(0.1f, 0.2f));
    EXPECT_EQ(other.AnchorMax(), Vec2(0.3f, 0.4f));
}

TEST_F(CanvasHelperTest, FirstHelperWatchesAndASafeAreaChangeRefitsEveryCanvas) {
    CanvasHelper& first = MakeHelped("First");
    CanvasHelper& second = MakeHelped("Second");
    Step();
    world.screen().SetSafeArea({0, 0, 1080, 1820});
    Step();
    EXPECT_FLOAT_EQ(first.GetSafeAreaTransform()->AnchorMax().y, 1820.0f / 1920.0f);
    EXPECT_FLOAT_EQ(second.GetSafeAreaTransform()->AnchorMax().y, 1820.0f / 1920.0f);
    // A re-fit to the new height would give 1820 / 2000 = 0.91 instead of the old 0.948.
    world.screen().SetSize(1080, 2000);
    Step();
    EXPECT_EQ(notices, 1) << "two watchers would have raised it twice";
    // A resolution change alone does not re-fit.
    EXPECT_FLOAT_EQ(second.GetSafeAreaTransform()->AnchorMax().y, 1820.0f / 1920.0f);

    // When the watcher goes, the next one in line takes over.
    scene.Destroy(first.gameObject());
    // A frame between the destruction and the next change lets the second helper take over the
    // watch.
    Step();
    world.screen().SetSafeArea({0, 0, 1080, 1900});
    Step();
    EXPECT_FLOAT_EQ(second.GetSafeAreaTransform()->AnchorMax().y, 1900.0f / 2000.0f);
}

// One size change between two frames and the number of notices it has to raise.
struct TurnCase {
    const char* name;
    bool mobile;
    int fromW, fromH, toW, toH;
    int notices;
};

class ScreenTurn : public CanvasHelperTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ScreenTurn, RaisesTheNoticeOncePerChange) {
    const TurnCase& c = GetParam();
    world.screen().SetMobile(c.mobile);
    // Set before the helper exists, so the starting size is not itself taken for a change.
    world.screen().SetSize(c.fromW, c.fromH);
    MakeHelped("Canvas");
    Step(2);
    world.screen().SetSize(c.toW, c.toH);
    // The notice comes in one of these frames; the others would show a repeat.
    Step(3);
    EXPECT_EQ(notices, c.notices);
}

// A turn changes both resolution and orientation but counts once. MobileResize stays upright and
// still counts, while NoChange sets the same size again and raises nothing.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenTurn,
                         ::testing::Values(TurnCase{"MobileTurn", true, 1080, 1920, 1920, 1080, 1},
                                           TurnCase{"DesktopTurn", false, 1080, 1920, 1920, 1080, 1},
                                           TurnCase{"DesktopResize", false, 1080, 1920, 720, 1280, 1},
                                           TurnCase{"MobileResize", true, 1080, 1920, 1080, 2340, 1},
                                           TurnCase{"NoChange", true, 1080, 1920, 1080, 1920, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasHelperTest, EachWorldHasItsOwnHelpersAndSnapshot) {
    MakeHelped("Here");
    World other;
    other.screen().SetSize(1080, 1920);
    int otherNotices = 0;
    CanvasHelper::OnResolutionOrOrientationChanged(other).Subscribe([&] { ++otherNotices; });
    auto& canvas = other.scene().CreateObject("There").AddComponent<Canvas>();
    canvas.gameObject().AddComponent<CanvasHelper>();
    other.Step(0.1f);
    Step();
    // Both worlds are stepped before and after, but the size changes here alone, so the counts
    // have to end at 1 and 0.
    other.screen().SetSize(720, 1280);
    other.Step(0.1f);
    Step();
    EXPECT_EQ(otherNotices, 1) << "the other world's first helper watches there";
    EXPECT_EQ(notices, 0);
}

}  // namespace
