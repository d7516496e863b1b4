#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/stage_autopilot.h"
#include "app/stage_harness.h"
#include "engine/loop/frame_driver.h"
#include "levels/level_content_loader.h"
#include "support/run_command.h"

namespace {

const std::string kSource = PEGLOOM_SOURCE_DIR;

// The shipped levels played through by the autopilot on the harness, without a GPU.
class PlayStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.screen().SetSize(540, 960);
        std::vector<Pegloom::Levels::ContentFault> faults;
        content =
            Pegloom::Levels::LevelContentLoader(Pegloom::ContentFolder(kSource + "/content")).Load(faults);
        ASSERT_TRUE(content);
    }
    bool PlayToTheEnd(const std::string& levelName, int stage, double mistakes) {
        auto* level = content->FindLevel(levelName);
        if (!level) return false;
        harness.Play(*level, stage);
        Pegloom::App::StageAutopilot autopilot(harness, mistakes, 7);
        Loom::HeadlessDriver driver(world, 1.0f / 60);
        bool done = driver.StepUntil([&] { return harness.IsDone(); }, 60 * 300);
        taps = autopilot.Taps();
        wrongTaps = autopilot.WrongTaps();
        undos = autopilot.Undos();
        return done;
    }

    Loom::World world;
    std::optional<Pegloom::Levels::LevelContent> content;
    Pegloom::App::StageHarness harness{world};
    int taps = 0, wrongTaps = 0, undos = 0;
};

TEST_F(PlayStageTest, APictureIsPlacedAndIronedToTheEnd) {
    ASSERT_TRUE(PlayToTheEnd("Heart", 0, 0.15));
    EXPECT_EQ(harness.PlacedCount(), harness.CellsToPlace());
    EXPECT_GT(wrongTaps, 0);
    EXPECT_EQ(static_cast<int>(harness.WrongColors().WrongBeadColors().size()), wrongTaps - undos)
        << "each wrong bead not taken back is on record";
    EXPECT_TRUE(harness.Ironing().PlacedBeads()->empty());
    for (int r = 0; r < harness.Board().RowsCount(); ++r)
        for (int c = 0; c < harness.Board().ColumnsCount(); ++c)
            if (auto* bead = harness.Board()(r, c)->GetComponentInChildren<Pegloom::Bead>()) {
                EXPECT_GE(bead->IronProgress(), 1) << r << ", " << c;
            }
    EXPECT_EQ(harness.Ironing().GetIron(), nullptr) << "the iron has left";
    EXPECT_FALSE(harness.Hud().gameObject().ActiveSelf());
}

TEST_F(PlayStageTest, AStageWithoutIroningEndsWithItsTweezersStillShown) {
    ASSERT_TRUE(PlayToTheEnd("Mushroom", 0, 0));
    EXPECT_EQ(undos, 0);
    EXPECT_EQ(taps, harness.CellsToPlace());
    EXPECT_TRUE(harness.WrongColors().WrongBeadColors().empty());
    EXPECT_NE(harness.Tweezers().Tweezers(), nullptr);
    EXPECT_TRUE(harness.Hud().gameObject().ActiveSelf());
}

TEST_F(PlayStageTest, AStageThatAddsToTheBoardShowsTheEarlierBeads) {
    ASSERT_TRUE(PlayToTheEnd("Mushroom", 1, 0));
    int beads = 0;
    const auto& board = harness.Board();
    for (int r = 0; r < board.RowsCount(); ++r)
        for (int c = 0; c < board.ColumnsCount(); ++c) {
            std::vector<Pegloom::Bead*> here;
            board(r, c)->GetComponentsInChildren(here);
            beads += static_cast<int>(here.size());
        }
    const auto& stages = content->FindLevel("Mushroom")->LevelStages();
    EXPECT_EQ(beads, stages[0].Pixels().GetNonEmptyCellsCount() + stages[1].Pixels().GetNonEmptyCellsCount());
}

TEST_F(PlayStageTest, PlayingAgainBeforeTheCameraArrivesBuildsOneBoard) {
    const auto* level = content->FindLevel("Heart");
    ASSERT_NE(level, nullptr);
    harness.Play(*level, 0);
    harness.Play(*level, 0);
    Loom::HeadlessDriver driver(world, 1.0f / 60);
    ASSERT_TRUE(driver.StepUntil(
        [&] { return harness.GetPhase() == Pegloom::App::StageHarness::Phase::Placing; }, 60 * 10));
    driver.Step(30);
    auto count = [](const Loom::Transform& parent, const std::string& name) {
        int n = 0;
        for (int i = 0; i < parent.ChildCount(); ++i)
            n += parent.GetChild(i).gameObject().Name() == name ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count(*harness.BeadContainer()->transform().Parent(), "Bead Container"), 1);
    EXPECT_EQ(count(harness.BeadsCamera().transform(), "Box Container"), 1);
}

// A harness that goes while its world lives on leaves no handler of its own behind.
TEST_F(PlayStageTest, AHarnessGoneLeavesNoHandlersInTheWorld) {
    Loom::World other;
    other.screen().SetSize(540, 960);
    auto gone = std::make_unique<Pegloom::App::StageHarness>(other);
    Pegloom::TweezersScreen& tweezers = gone->Tweezers();
    Pegloom::IronScreen& ironing = gone->Ironing();
    gone->Play(*content->FindLevel("Heart"), 0);
    gone.reset();
    EXPECT_FALSE(tweezers.OnStageComplete.HasListeners());
    EXPECT_FALSE(ironing.OnStageComplete.HasListeners());
    Loom::HeadlessDriver(other, 1.0f / 60).Step(60 * 3);  // the camera arrives with nobody waiting
    EXPECT_EQ(other.scene().Find("Bead Container"), nullptr);
}

// Rendering makes whole stages slow here; the harness tests above play them to the end.
TEST(PlayStageCommand, RunsAStageHeadlessForTheFramesAsked) {
    LoomTest::CommandOutcome r =
        LoomTest::RunPegloom({"--headless", "--size", "54x96", "--frames", "40", "play-stage", "strawberry",
                              "--content", kSource + "/content"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Strawberry stage 0: unfinished after 40 frames"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("Strawberry stage 0, 28 beads, then ironing"), std::string::npos) << r.err;
}

TEST(PlayStageCommand, RefusesWhatItCannotPlayWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const Case cases[] = {
        {{"NoSuchPicture"}, "no level named \"NoSuchPicture\""},
        {{"SleepyCat", "0"}, "stage 0 of SleepyCat is skipped in play"},
        {{"Heart", "3"}, "Heart has no stage 3 (it has 1)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless", "play-stage"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--content", kSource + "/content"});
        LoomTest::CommandOutcome r = LoomTest::RunPegloom(args);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

}  // namespace
