// The screen sequence of the whole game, driven through the real screens on the headless backend with
// scripted adverts: what the flow controller makes of start-up, purchases and the end of a level.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "autoplay/stage_autopilot.h"
#include "crafting/beads_screen.h"
#include "engine/loop/frame_driver.h"
#include "flow/composition_root.h"
#include "levels/levels_list.h"
#include "profile/i_profile_provider.h"
#include "screens/decor_screen.h"
#include "screens/decor_settings.h"
#include "screens/level_selection_screen.h"
#include "screens/reward_screen.h"
#include "screens/reward_screen_ui.h"
#include "screens/reward_settings.h"
#include "screens/win_screen.h"
#include "services/camera_controller.h"
#include "services/collections_list.h"
#include "services/craft_collection.h"
#include "services/craft_item_position.h"
#include "services/top_menu.h"
#include "support/game_world.h"
#include "support/temp_folder.h"

namespace {

using Pegloom::CompositionRoot;
using Pegloom::Levels::Config::LevelConfig;
using Pegloom::Profile::IProfileProvider;
using Pegloom::Screens::LevelSelectionScreen;

constexpr float kDelta = 1.0f / 30;

// A game started on the profile a previous run of the same data folder left behind.
class GameFlowTest : public ::testing::Test {
protected:
    std::unique_ptr<LoomTest::TempFolder> data = std::make_unique<LoomTest::TempFolder>();
    Pegloom::App::AdsConfig ads = LoomTest::QuickAds();
    std::unique_ptr<Loom::World> world;
    std::unique_ptr<Loom::HeadlessDriver> frames;
    CompositionRoot* root = nullptr;

    // An earlier run that only changes the profile; its provider writes the file as it goes.
    void Before(const std::function<void(IProfileProvider&)>& change) {
        Loom::World earlier;
        change(LoomTest::InstallGame(earlier, data->Path()).Get<IProfileProvider>());
    }
    void Start() {
        world = std::make_unique<Loom::World>();
        world->screen().SetSize(1080, 1920);
        root = &LoomTest::InstallGame(*world, data->Path(), LoomTest::ShippedContent(), ads,
                                      Pegloom::ScreenFlow::Running);
        frames = std::make_unique<Loom::HeadlessDriver>(*world, kDelta);
    }
    template <class T>
    T& Get() {
        return root->Get<T>();
    }
    IProfileProvider& Profile() { return Get<IProfileProvider>(); }
    LevelSelectionScreen& Selection() { return Get<LevelSelectionScreen>(); }
    bool SelectionShown() { return Selection().gameObject().ActiveSelf(); }
    void Seconds(float s) { frames->StepSeconds(s); }
    bool Until(const std::function<bool()>& done, float seconds = 30) {
        return frames->StepUntil(done, static_cast<int>(seconds / kDelta));
    }
    void Tap(const Loom::Component& c) {
        Loom::Rect r = c.gameObject().GetComponent<Loom::RectTransform>()->ScreenRect();
        world->input().SetPointerPosition({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        world->input().SetPointerDown(true);
        frames->Step();
        world->input().SetPointerDown(false);
        frames->Step();
    }
    // What stands in a slot's placeholder.
    int PiecesIn(Pegloom::Common::CollectionType type, const std::string& slot) {
        auto* position = Get<Pegloom::CollectionsList>().GetCollection(type)->GetItemPosition(slot);
        return position ? static_cast<int>(position->Placeholder()->ChildCount()) : -1;
    }
    const LevelConfig& Level(const std::string& name) { return *root->Content().FindLevel(name); }
    // The levels before `name` completed, so that the level selection offers it next.
    void NextLevelIs(const std::string& name) {
        const Pegloom::Levels::LevelContent content = LoomTest::ShippedContent();
        Before([&](IProfileProvider& p) {
            for (const auto& level : content.RegularLevels()) {
                if (level->LevelName() == name) break;
                p.SaveLevelResult(Pegloom::Profile::LevelResult(level->LevelName()));
            }
        });
    }
    // The offered level from the start button through play (the autopilot's taps), the assembly and the
    // win screen's plain collect, until the win screen has hidden.
    void PlayAndCollect(const std::string& name) {
        ASSERT_TRUE(Until([&] { return Selection().StartButton()->Interactable(); }, 5));
        Seconds(1);
        ASSERT_EQ(Selection().CurrentLevel(), &Level(name));
        Tap(*Selection().StartButton());
        PlayToTheWinScreenAndCollect(name);
    }
    void PlayToTheWinScreenAndCollect(const std::string& name) {
        auto& beads = Get<Pegloom::BeadsScreen>();
        Pegloom::StageAutopilot autopilot(beads, *Get<Pegloom::CameraController>().OutputCamera(), 0, 7);
        world->AddSystem(autopilot);
        auto& win = Get<Pegloom::Screens::WinScreen>();
        bool shown = Until([&] { return win.Level() == &Level(name); }, 300);
        world->RemoveSystem(autopilot);
        ASSERT_TRUE(shown);
        int hidden = 0;
        auto token = win.OnHidden.Subscribe([&](const LevelConfig*) { ++hidden; });
        // The camera's flight to the piece, the panels, then the plain button after its delay.
        Seconds(5);
        Tap(*win.CollectCoinsButton());
        ASSERT_TRUE(Until([&] { return hidden > 0; }));
        win.OnHidden.Unsubscribe(token);
    }
};

TEST_F(GameFlowTest, AFreshProfileShowsTheFirstLevelWithTheCoinsAndSpawnsNothing) {
    Start();
    Seconds(2);
    EXPECT_TRUE(SelectionShown());
    EXPECT_EQ(Selection().CurrentLevel(), Get<Pegloom::Levels::LevelsList>().GetNextLevel());
    EXPECT_EQ(Selection().CurrentLevel()->LevelName(), root->Content().RegularLevels().front()->LevelName());
    for (const auto& level : root->Content().RegularLevels())
        EXPECT_EQ(PiecesIn(level->Collection(), level->LevelName()), 0) << level->LevelName();
}

TEST_F(GameFlowTest, SpawnsThePiecesOfRegularLevelsAndTheOwnedDecorOnly) {
    const std::string bonus = "GoldenApple";
    Before([&](IProfileProvider& p) {
        for (const char* name : {"Strawberry", "GoldenApple", "NoLongerShipped"})
            p.SaveLevelResult(Pegloom::Profile::LevelResult(name));
        p.AddDecor("FlowerMagnet");
        p.AddDecor("NotInTheCatalogue");
    });
    Start();
    EXPECT_EQ(PiecesIn(Level("Strawberry").Collection(), "Strawberry"), 1);
    EXPECT_EQ(PiecesIn(Level(bonus).Collection(), bonus), 0);
    const auto* magnet = Get<Pegloom::Screens::DecorSettings>().GetDecorItemConfig("FlowerMagnet");
    ASSERT_NE(magnet, nullptr);
    EXPECT_EQ(PiecesIn(magnet->Collection(), "FlowerMagnet"), 1);
    // The next level to play is the first not completed.
    EXPECT_EQ(Selection().CurrentLevel()->LevelName(), "Heart");
}

// Bought from the level selection's buy button with the first catalogue item on offer.
TEST_F(GameFlowTest, DecorPurchases) {
    const struct {
        const char* name;
        int coinsLessThanPrice;
        bool flag;
        bool watchToTheEnd;
        bool decorShown;
        int coinsLeft;  // relative to the price: price - coinsLessThanPrice - (paid ? price : 0)
        bool flagAfter;
    } cases[] = {
        {"exactly the balance", 0, false, true, true, 0, false},
        {"too few, no video chance", 1, false, true, false, -1, false},
        {"too few, video watched", 1, true, true, true, -1, false},
        {"too few, video closed early", 1, true, false, false, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data = std::make_unique<LoomTest::TempFolder>();
        ads = LoomTest::QuickAds();
        if (!c.watchToTheEnd) {
            ads.viewer.watch = Loom::HeadlessViewer::Watch::CloseEarly;
            ads.viewer.closeAfterSeconds = 0.3f;
        }
        const int price = 50;  // the first item of the shipped catalogue
        Before([&](IProfileProvider& p) {
            p.SetCoinsCount(price - c.coinsLessThanPrice);
            p.SetCanBuyDecorForReward(c.flag);
        });
        Start();
        ASSERT_EQ(Get<Pegloom::Screens::DecorSettings>().DecorItemConfigs().front().Price(), price);
        Seconds(2);
        Tap(*Selection().GetBuyDecorButton());
        EXPECT_EQ(Profile().CanBuyDecorForReward(), c.flagAfter);
        Seconds(4);
        auto& decor = Get<Pegloom::Screens::DecorScreen>();
        EXPECT_EQ(decor.Decor() != nullptr, c.decorShown);
        EXPECT_EQ(Profile().HasDecor("FlowerMagnet"), c.decorShown);
        EXPECT_EQ(Profile().CoinsCount(), c.coinsLeft < 0 ? price - c.coinsLessThanPrice : c.coinsLeft);
        // Whatever happened, the player ends up at the level selection again.
        EXPECT_TRUE(Until([&] { return SelectionShown(); }, 10));
        root = nullptr;
        frames.reset();
        world.reset();
    }
}

// The level selection comes back after the item's show while its camera is still on the way, the panels
// off screen and the buy button still naming the item just bought (a press can reach it there: a finger
// sliding in from the edge). Pressed again, it must neither charge for the item twice nor leave the game
// with no screen.
TEST_F(GameFlowTest, TheItemJustBoughtIsNeverBoughtTwice) {
    const int coins = 1000;
    Before([&](IProfileProvider& p) { p.SetCoinsCount(coins); });
    Start();
    const auto& items = Get<Pegloom::Screens::DecorSettings>().DecorItemConfigs();
    Seconds(2);
    Tap(*Selection().GetBuyDecorButton());
    ASSERT_TRUE(Until([&] { return !SelectionShown(); }, 10));
    ASSERT_TRUE(Until([&] { return SelectionShown(); }, 10));
    Seconds(0.5f);
    ASSERT_FALSE(Selection().PanelsIn()) << "the camera is still on its way";
    Tap(*Selection().GetBuyDecorButton());
    EXPECT_EQ(Profile().CoinsCount(), coins - items[0].Price());
    EXPECT_EQ(Profile().Decor(), std::vector<std::string>{items[0].DecorName()});
    ASSERT_TRUE(Until([&] { return Selection().PanelsIn(); }, 10)) << "the game goes on";
    ASSERT_NE(Selection().NextDecor(), nullptr);
    EXPECT_EQ(Selection().NextDecor()->DecorName(), items[1].DecorName());
    // However an owned item's purchase is asked for, it is not paid for again.
    Selection().OnBuyDecor.Raise(items[0].DecorName());
    Seconds(1);
    EXPECT_EQ(Profile().CoinsCount(), coins - items[0].Price());
    EXPECT_TRUE(Selection().PanelsIn());
}

TEST_F(GameFlowTest, ARegularLevelWithARewardAndAVideoReadyLeadsToTheOffer) {
    NextLevelIs("Heart");
    Start();
    PlayAndCollect("Heart");
    auto& reward = Get<Pegloom::Screens::RewardScreen>();
    EXPECT_TRUE(Until([&] { return reward.UI().gameObject().ActiveSelf(); }, 5));
    EXPECT_FALSE(SelectionShown());
}

// After the offer: a collected bonus level starts at once, a collected skin is recorded and the level
// selection follows, a declined offer returns there with nothing recorded.
TEST_F(GameFlowTest, WhatFollowsTheRewardOffer) {
    const struct {
        const char* level;
        bool collect;
        bool bonusStarts;
        const char* recorded;  // reward name added to the profile by the flow, or empty
    } cases[] = {
        {"Heart", true, true, ""},
        {"Heart", false, false, ""},
        {"Mushroom", true, false, "TweezersRoseGold"},
        {"Mushroom", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level) + (c.collect ? " collected" : " declined"));
        data = std::make_unique<LoomTest::TempFolder>();
        NextLevelIs(c.level);
        Start();
        PlayAndCollect(c.level);
        auto& reward = Get<Pegloom::Screens::RewardScreen>();
        ASSERT_TRUE(Until([&] { return reward.UI().gameObject().ActiveSelf(); }, 5));
        Seconds(3);  // the reject button is there after its delay
        auto& ui = reward.UI();
        Tap(c.collect ? *ui.CollectButton() : *ui.RejectButton());
        int reports = 0;
        reward.OnRewardComplete.Subscribe([&](bool, const LevelConfig*) { ++reports; });
        ASSERT_TRUE(Until([&] { return reports > 0; }, 20));
        Seconds(1);
        auto& beads = Get<Pegloom::BeadsScreen>();
        const auto* offered = Get<Pegloom::Screens::RewardSettings>().GetAvailableReward(c.level);
        if (c.bonusStarts) {
            EXPECT_FALSE(SelectionShown());
            ASSERT_NE(beads.Level(), nullptr);
            EXPECT_EQ(beads.Level(), offered ? offered->LevelConfig() : nullptr);
            // As for any level: the coin counter makes way for the play HUD's bar.
            const Loom::Rect counter = Get<Pegloom::TopMenu>().CoinsRectTransform()->ScreenRect();
            EXPECT_GE(counter.x, static_cast<float>(world->screen().Width()));
        } else {
            EXPECT_TRUE(SelectionShown());
        }
        EXPECT_EQ(Profile().Rewards().size(), std::string(c.recorded).empty() ? 0u : 1u);
        if (*c.recorded) {
            EXPECT_TRUE(Profile().HasReward(c.recorded));
        }
        root = nullptr;
        frames.reset();
        world.reset();
    }
}

TEST_F(GameFlowTest, AfterABonusLevelTheWinScreenLeadsStraightBackToTheLevelSelection) {
    NextLevelIs("Heart");
    Start();
    PlayAndCollect("Heart");
    auto& reward = Get<Pegloom::Screens::RewardScreen>();
    ASSERT_TRUE(Until([&] { return reward.UI().gameObject().ActiveSelf(); }, 5));
    Seconds(3);
    Tap(*reward.UI().CollectButton());
    const LevelConfig& bonus = Level("GoldenApple");
    ASSERT_TRUE(Until([&] { return Get<Pegloom::BeadsScreen>().Level() == &bonus; }, 20));
    PlayToTheWinScreenAndCollect("GoldenApple");
    EXPECT_TRUE(Until([&] { return SelectionShown(); }, 5));
    EXPECT_FALSE(reward.UI().gameObject().ActiveSelf());
    // Played to the end, the bonus level is recorded as collected.
    EXPECT_TRUE(Profile().HasReward("GoldenApple"));
}

}  // namespace
