#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/loop/frame_driver.h"
#include "screens/decor_screen.h"
#include "screens/level_selection_screen.h"
#include "services/coin_text.h"
#include "services/collections_list.h"
#include "services/craft_collection.h"
#include "services/rewarded_ad_wrapper.h"
#include "support/game_world_test.h"

using Pegloom::Levels::Config::LevelConfig;
using Pegloom::Screens::BuyDecorButton;
using Pegloom::Screens::DecorSettings;
using Pegloom::Screens::LevelSelectionScreen;

namespace {

constexpr float kDelta = 1.0f / 50;

Loom::RectTransform& RectOf(const Loom::Component& c) {
    return *c.gameObject().GetComponent<Loom::RectTransform>();
}

// What the screen shows, read the way a player would see it.
struct Seen {
    LevelSelectionScreen& screen;
    Pegloom::CameraController& cameras;

    Loom::VirtualCamera* LiveCamera() const {
        return cameras.gameObject().GetComponent<Loom::CameraBrain>()->ActiveVirtualCamera();
    }
    bool BuyEnabled() const { return screen.GetBuyDecorButton()->Button()->Interactable(); }
    bool Shiny() const { return screen.GetBuyDecorButton()->BackgroundShiny()->Enabled(); }
    bool VideoMark() const { return screen.GetBuyDecorButton()->Ads()->Enabled(); }
    std::string Price() const { return screen.GetBuyDecorButton()->PriceLabel()->Text(); }
};

// The level selection of the installed game, with the shipped levels, collections and catalogue.
class LevelSelectionTest : public LoomTest::GameWorldTest {
protected:
    LevelSelectionScreen& screen = Get<LevelSelectionScreen>();
    Pegloom::Profile::IProfileProvider& profile = Get<Pegloom::Profile::IProfileProvider>();
    Pegloom::CollectionsList& collections = Get<Pegloom::CollectionsList>();
    Loom::HeadlessDriver frames{world, kDelta};
    Seen seen{screen, Get<Pegloom::CameraController>()};
    std::vector<const LevelConfig*> started;
    std::vector<std::string> bought;

    void SetUp() override {
        GameWorldTest::SetUp();
        screen.OnStart.Subscribe([this](const LevelConfig* level) { started.push_back(level); });
        screen.OnBuyDecor.Subscribe([this](const std::string& name) { bought.push_back(name); });
    }
    // The first shipped level of the collection at `index` of the scroll order.
    const LevelConfig& LevelOfCollection(int index) {
        for (const auto& level : root.Content().RegularLevels())
            if (collections.GetCollectionIndex(level->Collection()) == index) return *level;
        ADD_FAILURE() << "no level in collection " << index;
        return *root.Content().RegularLevels().front();
    }
    // Shown, the camera arrived and the panels in.
    void ShowAndSettle(const LevelConfig& level) {
        screen.Show(level);
        frames.StepSeconds(3);
    }
    const std::string& ItemName(int index) {
        return Get<DecorSettings>().DecorItemConfigs().at(index).DecorName();
    }
};

TEST_F(LevelSelectionTest, ShowsTheThirdCollectionWithBothScrollButtonsOn) {
    ASSERT_GT(collections.CollectionsCount(), 3);
    const LevelConfig& level = LevelOfCollection(2);
    ShowAndSettle(level);
    EXPECT_EQ(seen.LiveCamera(), collections.GetCollection(2)->MainCollectionCamera());
    EXPECT_EQ(screen.ActiveCollectionIndex(), 2);
    EXPECT_TRUE(screen.LeftButton()->Button()->Interactable());
    EXPECT_TRUE(screen.RightButton()->Button()->Interactable());
}

// Left goes on to the next collection of the list, right back; each button stops at its end.
TEST_F(LevelSelectionTest, ScrollButtonsWalkTheListAndStopAtItsEnds) {
    ShowAndSettle(LevelOfCollection(0));
    EXPECT_TRUE(screen.LeftButton()->Button()->Interactable());
    EXPECT_FALSE(screen.RightButton()->Button()->Interactable());
    const int last = collections.CollectionsCount() - 1;
    for (int i = 0; i < last; ++i) {
        Tap(Centre(*screen.LeftRectTransform()));
        frames.StepSeconds(0.3f);
    }
    EXPECT_EQ(screen.ActiveCollectionIndex(), last);
    EXPECT_FALSE(screen.LeftButton()->Button()->Interactable());
    Tap(Centre(*screen.LeftRectTransform()));
    EXPECT_EQ(screen.ActiveCollectionIndex(), last) << "a disabled button takes no press";
    Tap(Centre(*screen.RightRectTransform()));
    frames.StepSeconds(3);
    EXPECT_EQ(screen.ActiveCollectionIndex(), last - 1);
    EXPECT_EQ(seen.LiveCamera(), collections.GetCollection(last - 1)->MainCollectionCamera());
}

TEST_F(LevelSelectionTest, WithASingleCollectionNeitherScrollButtonIsOn) {
    const LevelConfig& level = LevelOfCollection(0);
    Pegloom::CraftCollection* only = collections.GetCollection(0);
    auto& single =
        world.scene()
            .CreateObject("One Collection")
            .AddComponent<Pegloom::CollectionsList>(std::vector<Loom::Ref<Pegloom::CraftCollection>>{only});
    screen.Inject(Get<Pegloom::RewardedAdWrapper>(), profile, Get<Pegloom::CameraController>(), single,
                  Get<DecorSettings>());
    ShowAndSettle(level);
    EXPECT_EQ(seen.LiveCamera(), only->MainCollectionCamera());
    EXPECT_FALSE(screen.LeftButton()->Button()->Interactable());
    EXPECT_FALSE(screen.RightButton()->Button()->Interactable());
}

// Scrolling moves only the camera: start starts the level Show was given, buy names the item on offer.
TEST_F(LevelSelectionTest, AfterScrollingStartStartsTheGivenLevel) {
    const LevelConfig& level = LevelOfCollection(2);
    profile.SetCoinsCount(100000);
    ShowAndSettle(level);
    Tap(Centre(*screen.LeftRectTransform()));
    Tap(Centre(*screen.LeftRectTransform()));
    frames.StepSeconds(3);
    ASSERT_EQ(screen.ActiveCollectionIndex(), 4);
    Tap(Centre(RectOf(*screen.StartButton())));
    EXPECT_EQ(started, std::vector<const LevelConfig*>{&level});
    Tap(Centre(RectOf(*screen.GetBuyDecorButton())));
    EXPECT_EQ(bought, std::vector<std::string>{ItemName(0)});
}

// Each Show adds the listeners once and Hide takes them away: a press after Show, Hide, Show is one event.
// An empty level list has no next level: the collections and the decor offer stay, the start goes.
TEST_F(LevelSelectionTest, WithNoLevelToPlayThereIsNoStartButton) {
    screen.Show(nullptr);
    frames.StepSeconds(3);
    EXPECT_TRUE(screen.gameObject().ActiveSelf());
    EXPECT_FALSE(screen.StartButton()->gameObject().ActiveSelf());
    EXPECT_EQ(screen.ActiveCollectionIndex(), 0);
    screen.Show(LevelOfCollection(0));
    EXPECT_TRUE(screen.StartButton()->gameObject().ActiveSelf());
}

TEST_F(LevelSelectionTest, ShowAfterHideListensOnce) {
    const LevelConfig& level = LevelOfCollection(0);
    ShowAndSettle(level);
    screen.Hide();
    frames.StepSeconds(1);
    ShowAndSettle(level);
    Tap(Centre(RectOf(*screen.StartButton())));
    EXPECT_EQ(started.size(), 1u);
}

// The panels wait off screen for the camera, slide in to where they were built, and slide out by their
// own size, after which the screen is switched off.
TEST_F(LevelSelectionTest, PanelsSlideInOnceTheCameraHasArrivedAndOutOnHide) {
    Loom::RectTransform& bottom = *screen.BottomRectTransform();
    Loom::RectTransform& left = *screen.LeftRectTransform();
    Loom::RectTransform& right = *screen.RightRectTransform();
    EXPECT_FALSE(screen.gameObject().ActiveSelf()) << "hidden from the start";
    EXPECT_FLOAT_EQ(bottom.AnchoredPosition().y, -bottom.Height());
    EXPECT_FLOAT_EQ(left.AnchoredPosition().x, -left.Width());
    EXPECT_FLOAT_EQ(right.AnchoredPosition().x, right.Width());

    // A blend from a collection's camera to another's: the panels stay out until it ends.
    ShowAndSettle(LevelOfCollection(0));
    EXPECT_TRUE(screen.PanelsIn());
    const Loom::Vec2 shownBottom = bottom.AnchoredPosition(), shownLeft = left.AnchoredPosition();
    screen.Hide();
    EXPECT_FALSE(screen.PanelsIn()) << "leaving";
    frames.StepSeconds(LevelSelectionScreen::kDefaultTime + 0.05f);
    EXPECT_FALSE(screen.gameObject().ActiveSelf());
    EXPECT_FALSE(screen.PanelsIn()) << "the slide-out has ended, not a slide-in";
    EXPECT_FLOAT_EQ(left.AnchoredPosition().x, -left.Width());
    screen.Show(LevelOfCollection(2));
    frames.StepSeconds(1);
    EXPECT_TRUE(screen.gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(left.AnchoredPosition().x, -left.Width()) << "the camera is still on its way";
    EXPECT_FALSE(screen.PanelsIn());
    frames.StepSeconds(2);
    EXPECT_TRUE(screen.PanelsIn());
    EXPECT_FLOAT_EQ(bottom.AnchoredPosition().y, shownBottom.y);
    EXPECT_FLOAT_EQ(left.AnchoredPosition().x, shownLeft.x);
    EXPECT_FLOAT_EQ(right.AnchoredPosition().x, -left.AnchoredPosition().x) << "mirrored";
}

// Decor is bought in catalogue order: whatever the camera shows and wherever the item goes.
TEST_F(LevelSelectionTest, OffersTheFirstItemNotOwnedWhereverItGoes) {
    const auto& items = Get<DecorSettings>().DecorItemConfigs();
    ASSERT_GE(items.size(), 3u);
    profile.AddDecor(ItemName(0));
    // Owned as soon as its show begins, long before it is seen.
    Get<Pegloom::Screens::DecorScreen>().Show(ItemName(1));
    const LevelConfig& level = LevelOfCollection(6);
    ASSERT_NE(collections.GetCollectionIndex(items[2].Collection()), 6);
    ShowAndSettle(level);
    ASSERT_NE(screen.NextDecor(), nullptr);
    EXPECT_EQ(screen.NextDecor()->DecorName(), ItemName(2));
    EXPECT_EQ(seen.Price(), Pegloom::CoinText(items[2].Price()));
}

// With nothing left to buy there is nothing to name: the button goes.
TEST_F(LevelSelectionTest, WithEveryItemOwnedTheBuyButtonIsHidden) {
    for (const auto& item : Get<DecorSettings>().DecorItemConfigs()) profile.AddDecor(item.DecorName());
    ShowAndSettle(LevelOfCollection(0));
    EXPECT_EQ(screen.NextDecor(), nullptr);
    EXPECT_FALSE(screen.GetBuyDecorButton()->gameObject().ActiveSelf());
    screen.Hide();
    frames.StepSeconds(1);
    profile.AddDecor("not an item");
    ShowAndSettle(LevelOfCollection(0));
    EXPECT_FALSE(screen.GetBuyDecorButton()->gameObject().ActiveSelf());
}

// How the buy button stands for the first catalogue item, by the player's coins against its price, the
// free-decor flag and whether a rewarded video is ready.
struct OfferCase {
    const char* title;
    int coinsAbovePrice;
    bool freeFlag;
    bool videoReady;
    bool enabled;
    bool free;
};

void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.title;
}

class BuyButtonOffer : public LoomTest::DataFolder,
                       public LoomTest::UiWorldTest,
                       public ::testing::WithParamInterface<OfferCase> {
protected:
    static Pegloom::App::AdsConfig Ads(bool videoReady) {
        Pegloom::App::AdsConfig config = LoomTest::QuickAds();
        if (!videoReady) config.network.rewarded.fill = Loom::AdFill::NoFill;
        return config;
    }
    Pegloom::CompositionRoot& root =
        LoomTest::InstallGame(world, data.Path(), LoomTest::ShippedContent(), Ads(GetParam().videoReady));
    LevelSelectionScreen& screen = root.Get<LevelSelectionScreen>();
    Loom::HeadlessDriver frames{world, kDelta};
    Seen seen{screen, root.Get<Pegloom::CameraController>()};
};

TEST_P(BuyButtonOffer, IsDecidedOnceTheCameraHasArrived) {
    const OfferCase& c = GetParam();
    auto& profile = root.Get<Pegloom::Profile::IProfileProvider>();
    const int price = root.Get<DecorSettings>().DecorItemConfigs().at(0).Price();
    profile.SetCoinsCount(price + c.coinsAbovePrice);
    profile.SetCanBuyDecorForReward(c.freeFlag);
    frames.Step();  // the network loads what it will
    ASSERT_EQ(root.Get<Pegloom::RewardedAdWrapper>().CanShowRewardedVideo(), c.videoReady);
    screen.Show(*root.Content().RegularLevels().front());
    frames.StepSeconds(3);
    EXPECT_TRUE(screen.GetBuyDecorButton()->gameObject().ActiveSelf());
    EXPECT_EQ(seen.BuyEnabled(), c.enabled);
    EXPECT_EQ(seen.Shiny(), c.enabled);
    EXPECT_EQ(seen.Price(), c.free ? "FREE" : Pegloom::CoinText(price));
    EXPECT_EQ(seen.VideoMark(), c.free);

    // It stays so while the screen is up, whatever the purse does.
    profile.SetCoinsCount(c.enabled ? 0 : price * 10);
    frames.StepSeconds(1);
    EXPECT_EQ(seen.BuyEnabled(), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuyButtonOffer,
    ::testing::Values(OfferCase{"ExactPrice", 0, false, false, true, false},
                      OfferCase{"CoinsComeBeforeTheVideo", 0, true, true, true, false},
                      OfferCase{"OneShortWithFlagAndVideo", -1, true, true, true, true},
                      OfferCase{"OneShortWithFlagNoVideo", -1, true, false, false, false},
                      OfferCase{"OneShortWithVideoNoFlag", -1, false, true, false, false}));

}  // namespace
