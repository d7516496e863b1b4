#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay/game_autopilot.h"
#include "engine/loop/frame_driver.h"
#include "profile/i_profile_provider.h"
#include "screens/level_selection_screen.h"
#include "support/game_world.h"
#include "support/profile_on_disk.h"
#include "support/temp_folder.h"

using Pegloom::GameAutopilot;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFrameCap = 60 * 60 * 10;

// The whole game as the player gets it, the flow controller running the screens, played by the autopilot
// at the game's own fixed step, on a data folder of its own. The world can be closed before the run ends,
// to read what it left on disk.
class GameRun {
public:
    explicit GameRun(const GameAutopilot::Settings& settings,
                     const Pegloom::App::AdsConfig& ads = LoomTest::QuickAds())
        : root(LoomTest::InstallGame(*world, data.Path(), LoomTest::ShippedContent(), ads,
                                     Pegloom::ScreenFlow::Running)),
          autopilot(std::make_unique<GameAutopilot>(root, settings)) {}

    LoomTest::TempFolder data;
    std::unique_ptr<Loom::World> world = std::make_unique<Loom::World>();
    Loom::HeadlessDriver driver{*world, kFrame};
    Pegloom::CompositionRoot& root;
    std::unique_ptr<GameAutopilot> autopilot;

    // True once `levels` are through, false when stuck or out of frames first.
    bool PlayLevels(int levels) {
        driver.StepUntil([&] { return autopilot->LevelsCompleted() >= levels || autopilot->Stuck(); },
                         kFrameCap);
        EXPECT_FALSE(autopilot->Stuck()) << autopilot->StuckReason();
        return autopilot->LevelsCompleted() >= levels;
    }
    // The stages of the level a player goes through.
    int PlayedStages(const std::string& level) {
        int played = 0;
        for (const auto& stage : root.Content().FindLevel(level)->LevelStages()) played += !stage.SkipStage();
        return played;
    }
    int CoinsInMemory() { return root.Get<Pegloom::Profile::IProfileProvider>().CoinsCount(); }
    // Closes the game, which writes what it still had to, and reads its profile file.
    Pegloom::Profile::PlayerProfile CloseAndReadProfile() {
        autopilot.reset();
        world.reset();
        return LoomTest::ProfileOnDisk(data);
    }
};

// With adverts that fill, the choices at the win screen and the reward offer decide the payout: x2 pays
// double after its video, the plain button what the boards earned; a taken offer is a bonus level played
// next. Whatever was chosen, the coins on disk are the coins in memory, and every finished level is there.
TEST(GameAutopilot, PlaysLevelsThroughTheWholeFlowAndTheProfileOnDiskAgrees) {
    struct Case {
        const char* name;
        double chance;  // of x2, and of taking the reward
        int factor;     // the payout over the boards' coins
        GameAutopilot::Offer offer;
    };
    const Case cases[] = {{"always the video", 1, 2, GameAutopilot::Offer::Taken},
                          {"never the video", 0, 1, GameAutopilot::Offer::Rejected}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameAutopilot::Settings settings;
        settings.seed = 7;
        settings.doubleChance = settings.takeRewardChance = c.chance;
        settings.buyDecorChance = 0;
        GameRun run(settings);
        GameAutopilot& autopilot = *run.autopilot;
        ASSERT_TRUE(run.PlayLevels(3)) << "on the " << autopilot.ScreenName();
        int paid = 0;
        bool offered = false;
        for (const GameAutopilot::LevelRecord& level : autopilot.Levels()) {
            SCOPED_TRACE(level.level);
            EXPECT_EQ(level.stages, run.PlayedStages(level.level));
            EXPECT_GT(level.taps, 0);
            EXPECT_EQ(level.doubled, c.factor == 2);
            EXPECT_EQ(level.coinsPaid, level.coinsEarned * c.factor);
            if (level.offer != GameAutopilot::Offer::None) {
                offered = true;
                EXPECT_EQ(level.offer, c.offer);
            }
            paid += level.coinsPaid;
            EXPECT_EQ(level.profileCoins, paid);
        }
        EXPECT_TRUE(offered) << "three levels without a reward offer";
        EXPECT_EQ(run.CoinsInMemory(), paid);
        std::vector<std::string> names;
        for (const GameAutopilot::LevelRecord& level : autopilot.Levels()) names.push_back(level.level);
        Pegloom::Profile::PlayerProfile profile = run.CloseAndReadProfile();
        EXPECT_EQ(profile.CoinsCount(), paid);
        for (const std::string& name : names) EXPECT_NE(profile.GetLevelResult(name), nullptr) << name;
    }
}

// Offered decor it may buy is bought, for coins or for the video after a level; its show ends back at the
// level selection, from where the next level starts, and the item is the player's.
TEST(GameAutopilot, BuysTheDecorOnOfferAndGoesOn) {
    GameAutopilot::Settings settings;
    settings.buyDecorChance = 1;
    GameRun run(settings);
    ASSERT_TRUE(run.PlayLevels(2)) << "on the " << run.autopilot->ScreenName();
    EXPECT_GE(run.autopilot->DecorBought(), 1);
    EXPECT_EQ(static_cast<int>(run.root.Get<Pegloom::Profile::IProfileProvider>().Decor().size()),
              run.autopilot->DecorBought());
}

// Without adverts the game still goes round: the plain button pays, no offer is made, nothing hangs on a
// video that never comes.
TEST(GameAutopilot, AdvertsThatNeverFillLeaveThePlainWayRound) {
    Pegloom::App::AdsConfig ads = LoomTest::QuickAds();
    for (Loom::AdUnitSettings* unit : {&ads.network.interstitial, &ads.network.rewarded})
        unit->fill = Loom::AdFill::NoFill;
    GameAutopilot::Settings settings;
    settings.doubleChance = settings.takeRewardChance = settings.buyDecorChance = 1;
    GameRun run(settings, ads);
    ASSERT_TRUE(run.PlayLevels(2)) << "on the " << run.autopilot->ScreenName();
    for (const GameAutopilot::LevelRecord& level : run.autopilot->Levels()) {
        SCOPED_TRACE(level.level);
        EXPECT_FALSE(level.doubled);
        EXPECT_EQ(level.coinsPaid, level.coinsEarned);
        EXPECT_EQ(level.offer, GameAutopilot::Offer::None);
    }
    int coins = run.CoinsInMemory();
    EXPECT_EQ(run.CloseAndReadProfile().CoinsCount(), coins);
}

// The same seed plays the same game, tap for tap.
TEST(GameAutopilot, IsDeterministicForASeed) {
    auto play = [] {
        GameAutopilot::Settings settings;
        settings.seed = 3;
        GameRun run(settings);
        EXPECT_TRUE(run.PlayLevels(2));
        return run.autopilot->Levels();
    };
    std::vector<GameAutopilot::LevelRecord> first = play();
    std::vector<GameAutopilot::LevelRecord> second = play();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i].level);
        EXPECT_EQ(first[i].level, second[i].level);
        EXPECT_EQ(first[i].taps, second[i].taps);
        EXPECT_EQ(first[i].wrongTaps, second[i].wrongTaps);
        EXPECT_EQ(first[i].presses, second[i].presses);
        EXPECT_EQ(first[i].profileCoins, second[i].profileCoins);
        EXPECT_EQ(first[i].finishedAt, second[i].finishedAt);
    }
}

// Watching only, nobody starts a level: once the level selection has settled it stays as it is, and after
// the bound the autopilot reports being stuck there.
TEST(GameAutopilot, ReportsStuckWithTheScreenWhenNothingGoesOn) {
    GameAutopilot::Settings settings;
    settings.watchOnly = true;
    settings.stuckSeconds = 5;
    GameRun run(settings);
    GameAutopilot& autopilot = *run.autopilot;
    Loom::HeadlessDriver& driver = run.driver;
    ASSERT_TRUE(driver.StepUntil([&] { return autopilot.LevelSelectionSettled(); }, 60 * 10));
    auto& screen = run.root.Get<Pegloom::Screens::LevelSelectionScreen>();
    Loom::Rect settled = screen.BottomRectTransform()->ScreenRect();
    EXPECT_GE(settled.y, 0) << "the bottom panel is in view";
    driver.StepSeconds(1);
    Loom::Rect later = screen.BottomRectTransform()->ScreenRect();
    EXPECT_EQ(later.y, settled.y) << "settled means the panels have stopped";
    EXPECT_FALSE(autopilot.Stuck());
    ASSERT_TRUE(driver.StepUntil([&] { return autopilot.Stuck(); }, 60 * 10));
    EXPECT_NE(autopilot.StuckReason().find("level selection"), std::string::npos) << autopilot.StuckReason();
    EXPECT_EQ(autopilot.LevelsCompleted(), 0);
}

}  // namespace
