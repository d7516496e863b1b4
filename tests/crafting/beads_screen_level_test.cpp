#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay/stage_autopilot.h"
#include "screens/reward_item_config.h"
#include "support/crafting_world.h"

using Pegloom::BeadsScreen;
using Flags = Pegloom::Levels::Config::LevelStage::Flags;

namespace {

const Flags kPlayed{};
const Flags kSkipped{false, false, true};
const Flags kAdded{true, false, false};
const Flags kIroned{false, true, false};
const Flags kAddedAndIroned{true, true, false};

// Whole levels on the beads screen of the installed game, played by the autopilot through the pointer.
class BeadsScreenLevelTest : public LoomTest::CraftingWorldTest {
protected:
    int completions = 0;
    int reportedCoins = -1;
    std::unique_ptr<Pegloom::StageAutopilot> autopilot;

    void SetUp() override {
        CraftingWorldTest::SetUp();
        beadsScreen->OnLevelComplete.Subscribe(
            [this](int coins, const Pegloom::Levels::Config::LevelConfig*) {
                ++completions;
                reportedCoins = coins;
            });
    }
    void StartLevel(std::initializer_list<StageSpec> stages,
                    const Pegloom::Screens::RewardItemConfig* reward = nullptr) {
        MakeLevel(stages);
        beadsScreen->StartLevel(*level, reward);
    }
    bool PlayToTheEnd(int maxSeconds = 120) {
        autopilot = std::make_unique<Pegloom::StageAutopilot>(*beadsScreen, *camera, 0, 3);
        return frames.StepUntil([this] { return completions > 0; }, static_cast<int>(maxSeconds / kFrame));
    }
    bool StepUntilPhase(BeadsScreen::Phase phase, int maxFrames = 500) {
        return frames.StepUntil([&] { return beadsScreen->GetPhase() == phase; }, maxFrames);
    }
    const Pegloom::Profile::LevelResult* Saved() const { return profile.GetLevelResult("TestPicture"); }
};

// The result holds one entry per stage in stage order, skipped stages included, and the coins reported are
// the sum of every stage's.
TEST_F(BeadsScreenLevelTest, SavesOneEntryPerStageAndReportsTheSumOfTheCoins) {
    StartLevel({{{0}, {"RR", "RR"}, kPlayed}, {{1}, {"BB"}, kSkipped}, {{0, 1}, {"RB", "BR"}, kPlayed}});
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(completions, 1);
    ASSERT_NE(Saved(), nullptr);
    ASSERT_EQ(Saved()->WrongStagesColors().size(), 3u);
    EXPECT_TRUE(Saved()->WrongStagesColors()[1].WrongBeadColors().empty());
    int sum = 0;
    for (const Report& r : reports) sum += r.coins;
    EXPECT_EQ(reportedCoins, sum);
    EXPECT_EQ(reports.size(), 2u) << "the skipped stage is never played";
    EXPECT_EQ(beadsScreen->BeadContainer(), nullptr) << "the board has left";
    EXPECT_EQ(tweezers->Tweezers(), nullptr) << "the level is over: the tweezers go with the last board";
    EXPECT_FALSE(hud->gameObject().ActiveSelf());
}

// A stage that adds to the board starts at once on it, earlier beads in place, and an ironing after it
// melts those earlier beads too.
TEST_F(BeadsScreenLevelTest, AStageAddedToTheBoardStartsAtOnceAndIsIronedWithTheEarlierBeads) {
    StartLevel({{{0}, {"R.", ".R"}, kPlayed}, {{1}, {".B", "B."}, kAddedAndIroned}});
    autopilot = std::make_unique<Pegloom::StageAutopilot>(*beadsScreen, *camera, 0, 3);
    ASSERT_TRUE(frames.StepUntil([this] { return reports.size() == 1; }, 2000));
    Loom::GameObject* board = beadsScreen->BeadContainer();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(beadsScreen->StageIndex(), 1) << "the next stage started in the frame the first one ended";
    EXPECT_EQ(beadsScreen->GetPhase(), BeadsScreen::Phase::Placing);
    EXPECT_FLOAT_EQ(board->transform().LocalPosition().x, 0) << "no slide";
    Loom::HeadlessDriver(world, kFrame).StepUntil([this] { return ironReports == 1; }, 4000);
    ASSERT_EQ(ironReports, 1);
    const auto& cells = beadsScreen->BeadFieldMatrix();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            auto* bead = cells(r, c)->GetComponentInChildren<Pegloom::Bead>();
            ASSERT_NE(bead, nullptr) << r << ", " << c;
            EXPECT_GE(bead->IronProgress(), 1) << r << ", " << c << ": every bead on the board is ironed";
        }
}

// A stage on a new board: the old board slides out to x 10 while the new one slides in from x -5, both in
// 0.3 s; the tweezers stage starts when the new board has arrived. The first stage always builds a board.
TEST_F(BeadsScreenLevelTest, ANewBoardSlidesInWhileTheOldOneSlidesOut) {
    StartLevel({{{0}, {"R"}, kAdded}, {{1}, {"B"}, kPlayed}});
    ASSERT_TRUE(StepUntilPhase(BeadsScreen::Phase::Placing));
    Loom::GameObject* first = beadsScreen->BeadContainer();
    ASSERT_NE(first, nullptr) << "the first stage built its board";
    Loom::Ref<Loom::GameObject> old(first);
    autopilot = std::make_unique<Pegloom::StageAutopilot>(*beadsScreen, *camera, 0, 3);
    ASSERT_TRUE(frames.StepUntil([this] { return reports.size() == 1; }, 2000));
    Loom::GameObject* second = beadsScreen->BeadContainer();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    // Made in the frame the first stage ended, it has moved one frame's worth from its start.
    EXPECT_GT(second->transform().LocalPosition().x, BeadsScreen::kBoardSlideFrom - 1e-3f);
    EXPECT_LT(second->transform().LocalPosition().x, BeadsScreen::kBoardSlideFrom * 0.75f);
    EXPECT_EQ(beadsScreen->GetPhase(), BeadsScreen::Phase::Arriving);
    StepSeconds(BeadsScreen::kBoardSlideTime - kFrame);
    EXPECT_NEAR(second->transform().LocalPosition().x, 0, 1e-3f);
    EXPECT_FALSE(old) << "the old board has gone once it arrived at x " << BeadsScreen::kBoardSlideTo;
    Step();
    EXPECT_EQ(beadsScreen->GetPhase(), BeadsScreen::Phase::Placing);
}

// A bonus level won as a reward adds the reward's name to the profile, after the level's result.
TEST_F(BeadsScreenLevelTest, ABonusLevelWonAsARewardGrantsItOnceFinished) {
    MakeLevel({{{0}, {"R"}, kPlayed}});
    // The test's level lives in the fixture; the entry only looks at it.
    std::shared_ptr<const Pegloom::Levels::Config::LevelConfig> bonus(level.get(), [](const auto*) {});
    auto reward = Pegloom::Screens::RewardItemConfig::ForLevel(root.Content().RegularLevels().front(), bonus);
    bool savedFirst = false;
    beadsScreen->StartLevel(*level, &reward);
    autopilot = std::make_unique<Pegloom::StageAutopilot>(*beadsScreen, *camera, 0, 3);
    ASSERT_TRUE(frames.StepUntil(
        [&] {
            if (profile.HasReward("TestPicture")) savedFirst = Saved() != nullptr;
            return completions > 0;
        },
        4000));
    EXPECT_TRUE(profile.HasReward("TestPicture"));
    EXPECT_TRUE(savedFirst) << "the result is saved before the reward is added";
}

// The level-start analytics event carries the level's name.
TEST_F(BeadsScreenLevelTest, SendsTheLevelStartEvent) {
    StartLevel({{{0}, {"R"}, kIroned}});
    ASSERT_TRUE(PlayToTheEnd());
    std::vector<std::uint8_t> bytes = data.Read("analytics.jsonl");
    std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("TestPicture"), std::string::npos) << text;
}

// Four colours a player cannot tell apart (every one the same grey) over two stages, one of them ironed:
// picked by the symbols on the hints and the boxes alone, every bead is right.
TEST_F(BeadsScreenLevelTest, ALevelPlaysToTheEndBySymbolsAloneWithNoWrongBead) {
    std::vector<Loom::MaterialPtr> palette;
    for (const char* name : {"Grey0", "Grey1", "Grey2", "Grey3"})
        palette.push_back(Loom::MakeMaterial(name, Loom::Color::Hex(0x8c8c8c)));
    std::vector<Pegloom::Levels::Config::LevelStage> stages;
    stages.emplace_back(std::vector<int>{2, 0, 3, 1}, Pixels({"RBWG", "GW.R", "BRGW"}), kIroned);
    stages.emplace_back(std::vector<int>{3, 1}, Pixels({"GB", "BG"}), kPlayed);
    level = std::make_unique<Pegloom::Levels::Config::LevelConfig>(
        "TestPicture", Pegloom::Common::CollectionType::Fridge, palette, std::move(stages), settings);
    beadsScreen->StartLevel(*level);
    autopilot = std::make_unique<Pegloom::StageAutopilot>(*beadsScreen, *camera, 0, 3);
    autopilot->SetChoosing(Pegloom::StageAutopilot::Choosing::BySymbols);
    ASSERT_TRUE(frames.StepUntil([this] { return completions > 0; }, static_cast<int>(120 / kFrame)));
    ASSERT_NE(Saved(), nullptr);
    ASSERT_EQ(Saved()->WrongStagesColors().size(), 2u);
    for (const auto& stage : Saved()->WrongStagesColors()) EXPECT_TRUE(stage.WrongBeadColors().empty());
    EXPECT_EQ(autopilot->Taps(), 15);
    EXPECT_EQ(autopilot->WrongTaps(), 0);
}

}  // namespace
