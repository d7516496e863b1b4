/*
 * Plays single stages of shipped levels on the beads screen, with an autopilot working the pointer
 * and a headless driver advancing the world at 60 frames a second. A test starts a stage, steps
 * until the screen reaches the wanted phase, and then compares the autopilot's counts with the
 * saved result and the beads on the board. Expected numbers are taken from the level's own pixels
 * where possible, so a redrawn picture does not break them. The last test builds its own world,
 * because it has to destroy the screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay/stage_autopilot.h"
#include "crafting/beads_screen.h"
#include "engine/loop/frame_driver.h"
#include "services/camera_controller.h"
#include "support/game_world_test.h"

namespace {

// Shipped levels played on the beads screen of the installed game by the autopilot, without a GPU.
class BeadsScreenStageTest : public LoomTest::GameWorldTest {
protected:
    // These members are initialised before SetUp runs, so the base class must have the game
    // installed by the end of its constructor.
    Pegloom::BeadsScreen& screen = Get<Pegloom::BeadsScreen>();
    Loom::HeadlessDriver frames{world, 1.0f / 60};
    int taps = 0, wrongTaps = 0, undos = 0;

    const Pegloom::Levels::Config::LevelConfig& Level(const std::string& name) {
        const auto* level = root.Content().FindLevel(name);
        EXPECT_NE(level, nullptr) << name;
        return *level;
    }
    // Returns false if the stage is not done within 18000 frames, five minutes of game time. The
    // autopilot lives only in this call, so its counts are copied to the fixture before it goes.
    bool PlayToTheEnd(const std::string& levelName, int stage, double mistakes) {
        screen.StartSingleStage(Level(levelName), stage);
        Pegloom::StageAutopilot autopilot(screen, *Get<Pegloom::CameraController>().OutputCamera(), mistakes,
                                          7);
        bool done = frames.StepUntil([&] { return screen.GetPhase() == Pegloom::BeadsScreen::Phase::Done; },
                                     60 * 300);
        taps = autopilot.Taps();
        wrongTaps = autopilot.WrongTaps();
        undos = autopilot.Undos();
        return done;
    }
    int Cells() const { return screen.Stage()->Pixels().GetNonEmptyCellsCount(); }
    // The result has an entry for each stage up to the one played, so the last entry is the one
    // that belongs to it.
    std::size_t WrongBeads() const {
        return screen.LevelResult()->WrongStagesColors().back().WrongBeadColors().size();
    }
    const Pegloom::TweezersScreenUI& Hud() const { return *screen.Tweezers().UI(); }
};

TEST_F(BeadsScreenStageTest, APictureIsPlacedAndIronedToTheEnd) {
    ASSERT_TRUE(PlayToTheEnd("Heart", 0, 0.15));
    EXPECT_EQ(screen.PlacedBeadsCount(), Cells());
    // Without at least one mistake the balance below could hold as 0 = 0 and show nothing. With
    // five wrong taps and two undos, three wrong beads must be on record.
    EXPECT_GT(wrongTaps, 0);
    EXPECT_EQ(static_cast<int>(WrongBeads()), wrongTaps - undos)
        << "each wrong bead not taken back is on record";
    EXPECT_TRUE(screen.Ironing().PlacedBeads()->empty());
    const auto& board = screen.BeadFieldMatrix();
    // Empty cells of the picture hold no bead and are passed over; each bead that is found must be
    // fully melted.
    for (int r = 0; r < board.RowsCount(); ++r)
        for (int c = 0; c < board.ColumnsCount(); ++c)
            if (auto* bead = board(r, c)->GetComponentInChildren<Pegloom::Bead>()) {
                EXPECT_GE(bead->IronProgress(), 1) << r << ", " << c;
            }
    EXPECT_EQ(screen.Ironing().GetIron(), nullptr) << "the iron has left";
    EXPECT_FALSE(Hud().gameObject().ActiveSelf());
}

TEST_F(BeadsScreenStageTest, AStageWithoutIroningEndsWithItsTweezersStillShown) {
    ASSERT_TRUE(PlayToTheEnd("Mushroom", 0, 0));
    EXPECT_EQ(undos, 0);
    // With no mistakes each bead takes exactly one tap, so a missed or repeated tap would show up
    // as a difference here.
    EXPECT_EQ(taps, Cells());
    EXPECT_EQ(WrongBeads(), 0u);
    EXPECT_NE(screen.Tweezers().Tweezers(), nullptr);
    EXPECT_TRUE(Hud().gameObject().ActiveSelf());
}

TEST_F(BeadsScreenStageTest, AStageThatAddsToTheBoardShowsTheEarlierBeads) {
    ASSERT_TRUE(PlayToTheEnd("Mushroom", 1, 0));
    int beads = 0;
    const auto& board = screen.BeadFieldMatrix();
    for (int r = 0; r < board.RowsCount(); ++r)
        for (int c = 0; c < board.ColumnsCount(); ++c) {
            // Collects all beads of a cell and not just the first, so a bead placed twice in one
            // cell would make the total too high.
            std::vector<Pegloom::Bead*> here;
            board(r, c)->GetComponentsInChildren(here);
            beads += static_cast<int>(here.size());
        }
    const auto& stages = Level("Mushroom").LevelStages();
    EXPECT_EQ(beads, stages[0].Pixels().GetNonEmptyCellsCount() + stages[1].Pixels().GetNonEmptyCellsCount());
    EXPECT_EQ(screen.LevelResult()->WrongStagesColors().size(), 2u) << "one entry per stage up to this one";
}

TEST_F(BeadsScreenStageTest, StartingAgainBeforeTheCameraArrivesBuildsOneBoard) {
    const auto& level = Level("Heart");
    screen.StartSingleStage(level, 0);
    // No frame passes between the two calls, so the second one meets the first while it is still
    // waiting for the camera.
    screen.StartSingleStage(level, 0);
    ASSERT_TRUE(
        frames.StepUntil([&] { return screen.GetPhase() == Pegloom::BeadsScreen::Phase::Placing; }, 60 * 10));
    // Half a second more gives a board left over from the first start time to appear before the
    // containers are counted.
    frames.Step(30);
    // Looks at direct children only, which is enough because both containers hang directly from
    // the parents passed in.
    auto count = [](const Loom::Transform& parent, const std::string& name) {
        int n = 0;
        for (int i = 0; i < parent.ChildCount(); ++i)
            n += parent.GetChild(i).gameObject().Name() == name ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count(screen.transform(), "Bead Container"), 1);
    EXPECT_EQ(count(screen.ScreenCamera().transform(), "Box Container"), 1);
}

// The board's cells sit a bead's size apart, centred on the screen, row 0 nearest: the camera frames the
// picture by its corner cells.
TEST_F(BeadsScreenStageTest, TheBoardIsCentredAndThePictureFramedWithAMargin) {
    const auto& level = Level("Strawberry");
    screen.StartSingleStage(level, 0);
    ASSERT_TRUE(
        frames.StepUntil([&] { return screen.GetPhase() == Pegloom::BeadsScreen::Phase::Placing; }, 60 * 10));
    const auto& board = screen.BeadFieldMatrix();
    const auto& pixels = screen.Stage()->Pixels();
    ASSERT_EQ(board.RowsCount(), pixels.RowsCount());
    float s = level.LevelBeadsSettings()->BeadSize();
    int rows = board.RowsCount(), columns = board.ColumnsCount();
    // Offsets are measured from the middle of the grid: with five columns, column 0 lies at -2
    // bead sizes and column 4 at +2. With four they lie at -1.5 and +1.5, so an even grid has no
    // cell in the centre.
    LoomTest::ExpectNear(board(0, 0)->transform().LocalPosition(),
                         {s * (0 - (columns - 1) * 0.5f), 0, s * (0 - (rows - 1) * 0.5f)});
    LoomTest::ExpectNear(board(rows - 1, columns - 1)->transform().LocalPosition(),
                         {s * (columns - 1) * 0.5f, 0, s * (rows - 1) * 0.5f});
    // The margin is one cell before the first opaque one, held at the edge of the board: a first
    // row of 2 gives 1, and a first row of 0 stays 0.
    int r0 = std::max(0, pixels.GetFirstOpaqueRow() - 1), c0 = std::max(0, pixels.GetFirstOpaqueColumn() - 1);
    const Loom::CameraTargetGroup* group = screen.ScreenCamera().framing.Get();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->targets.size(), 4u);
    EXPECT_EQ(group->targets[0].target.Get(), &board(r0, c0)->transform());
}

// A game whose world goes leaves no handler of its beads screen behind in the services that outlive it.
TEST(BeadsScreenLifetime, AWorldGoneLeavesNoHandlersBehind) {
    LoomTest::TempFolder data;
    Loom::World other;
    Pegloom::CompositionRoot& root = LoomTest::InstallGame(other, data.Path());
    auto& screen = root.Get<Pegloom::BeadsScreen>();
    // Fetched while the screen still exists, since it is reached through it. The screen reference
    // must not be used after the Destroy below.
    Pegloom::TweezersScreen& tweezers = screen.Tweezers();
    screen.StartSingleStage(*root.Content().FindLevel("Heart"), 0);
    // Shows that the handler was there to begin with; otherwise its absence at the end would prove
    // nothing.
    EXPECT_TRUE(tweezers.OnStageComplete.HasListeners());
    other.scene().Destroy(screen.gameObject());
    Loom::HeadlessDriver(other, 1.0f / 60).Step(60 * 3);  // the camera arrives with nobody waiting
    EXPECT_FALSE(tweezers.OnStageComplete.HasListeners());
    EXPECT_FALSE(root.Get<Pegloom::CameraController>().OnCameraTransitionComplete.HasListeners());
    EXPECT_EQ(other.scene().Find("Bead Container"), nullptr);
}

}  // namespace
