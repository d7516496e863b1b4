#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/haptics/haptic_recorder.h"
#include "engine/loop/frame_driver.h"
#include "scene/decor_templates.h"
#include "screens/decor_prefab.h"
#include "screens/decor_screen.h"
#include "screens/decor_settings.h"
#include "services/collections_list.h"
#include "services/craft_collection.h"
#include "services/craft_item_position.h"
#include "support/game_world_test.h"

using Pegloom::Common::CollectionType;
using Pegloom::Screens::DecorItemConfig;
using Pegloom::Screens::DecorPrefab;
using Pegloom::Screens::DecorScreen;
using Pegloom::Screens::DecorSettings;

namespace {

// The decor screen of the installed game, showing items of the shipped catalogue.
class DecorScreenTest : public LoomTest::GameWorldTest {
protected:
    static constexpr float kDelta = 1.0f / 50;
    DecorScreen& screen = Get<DecorScreen>();
    Pegloom::Profile::IProfileProvider& profile = Get<Pegloom::Profile::IProfileProvider>();
    Loom::HeadlessDriver frames{world, kDelta};
    Loom::HapticRecorder pulses{world.haptics()};
    int completions = 0;

    void SetUp() override {
        GameWorldTest::SetUp();
        screen.OnDecorShowComplete.Subscribe([this] { ++completions; });
    }
    const DecorItemConfig& Item(int index) { return Get<DecorSettings>().DecorItemConfigs().at(index); }
    Pegloom::CraftItemPosition& Slot(const DecorItemConfig& item) {
        return *Get<Pegloom::CollectionsList>()
                    .GetCollection(item.Collection())
                    ->GetItemPosition(item.DecorName());
    }
    Loom::VirtualCamera* LiveCamera() {
        return Get<Pegloom::CameraController>()
            .gameObject()
            .GetComponent<Loom::CameraBrain>()
            ->ActiveVirtualCamera();
    }
};

// Owned at once; once the camera is at the slot the item pops in there with a success pulse in the same
// frame, and the show is reported when its appear animation ends. The item stays.
TEST_F(DecorScreenTest, OwnsTheItemAtOnceThenPopsItInAtItsSlotAndReportsTheEnd) {
    const DecorItemConfig& item = Item(1);
    Pegloom::CraftItemPosition& slot = Slot(item);
    screen.Show(item.DecorName());
    EXPECT_TRUE(profile.HasDecor(item.DecorName())) << "owned before the camera has moved";
    EXPECT_TRUE(screen.gameObject().ActiveSelf());

    int frame = 0;
    while (!screen.Decor() && frame < 50 * 5) {
        EXPECT_EQ(pulses.Count(Loom::HapticKind::Success), 0u) << "frame " << frame;
        frames.Step();
        ++frame;
    }
    ASSERT_NE(screen.Decor(), nullptr);
    EXPECT_EQ(LiveCamera(), slot.Camera());
    EXPECT_EQ(pulses.Count(Loom::HapticKind::Success), 1u) << "in the frame the item appeared";
    Loom::Transform& made = screen.Decor()->transform();
    EXPECT_EQ(made.Parent(), slot.Placeholder());
    LoomTest::ExpectNear(made.LocalPosition(), item.Prefab()->transform().LocalPosition());
    EXPECT_EQ(completions, 0);

    ASSERT_TRUE(frames.StepUntil([&] { return completions > 0; }, 50 * 3));
    EXPECT_TRUE(screen.Decor()->Animator()->IsInState("Appear")) << "the report comes from the appear's end";
    frames.StepSeconds(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(pulses.Count(Loom::HapticKind::Success), 1u);
    EXPECT_TRUE(screen.Decor()->Animator()->IsInState("Idle"));
    EXPECT_EQ(slot.Placeholder()->ChildCount(), 1);
}

TEST_F(DecorScreenTest, AnItemAlreadyOwnedIsNeitherShownNorReported) {
    const DecorItemConfig& item = Item(0);
    profile.AddDecor(item.DecorName());
    Loom::VirtualCamera* before = LiveCamera();
    screen.Show(item.DecorName());
    frames.StepSeconds(3);
    EXPECT_EQ(LiveCamera(), before);
    EXPECT_EQ(screen.Decor(), nullptr);
    EXPECT_EQ(Slot(item).Placeholder()->ChildCount(), 0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(profile.Decor(), std::vector<std::string>{item.DecorName()}) << "not recorded twice";
}

TEST_F(DecorScreenTest, WithVibrationOffTheItemAppearsWithoutAPulse) {
    profile.SetVibroOn(false);
    screen.Show(Item(0).DecorName());
    ASSERT_TRUE(frames.StepUntil([&] { return completions > 0; }, 50 * 8));
    EXPECT_TRUE(pulses.Records().empty());
}

// Only the item's animation ends the show: a template whose appear never says it is done leaves the screen
// waiting until somebody calls CompleteAppearAnimation.
TEST_F(DecorScreenTest, WaitsForTheAppearAnimationToSayItIsDone) {
    Loom::GameObject& silent = world.scene().CreateTemplate("Silent Decor");
    silent.AddComponent<DecorPrefab>();
    const DecorItemConfig& shipped = Item(0);
    DecorSettings settings(
        {DecorItemConfig(shipped.DecorName(), &silent, shipped.Price(), shipped.Collection())});
    screen.Inject(Get<Pegloom::HapticController>(), Get<Pegloom::Levels::LevelsList>(),
                  Get<Pegloom::CameraController>(), Get<Pegloom::CollectionsList>(), profile,
                  Get<Pegloom::RewardedAdWrapper>(), settings);
    screen.Show(shipped.DecorName());
    ASSERT_TRUE(frames.StepUntil([&] { return screen.Decor() != nullptr; }, 50 * 5));
    frames.StepSeconds(5);
    EXPECT_EQ(completions, 0);
    screen.Decor()->CompleteAppearAnimation();
    EXPECT_EQ(completions, 1);
    screen.Decor()->CompleteAppearAnimation();
    EXPECT_EQ(completions, 1) << "the screen listens for one end per show";
}

// Every shipped item can be shown: its template carries the component that plays it, and its collection
// has a slot of its name with a camera.
TEST_F(DecorScreenTest, EveryShippedItemHasATemplateAndASlot) {
    const auto& items = Get<DecorSettings>().DecorItemConfigs();
    ASSERT_FALSE(items.empty());
    for (const DecorItemConfig& item : items) {
        SCOPED_TRACE(item.DecorName());
        ASSERT_NE(item.Prefab(), nullptr);
        DecorPrefab* prefab = item.Prefab()->GetComponent<DecorPrefab>();
        ASSERT_NE(prefab, nullptr);
        EXPECT_NE(prefab->Animator(), nullptr);
        EXPECT_NE(Slot(item).Camera(), nullptr);
    }
}

// A placed item is set idling as the game starts; the idle loops on.
TEST_F(DecorScreenTest, AnItemSetIdleLoops) {
    const DecorItemConfig& item = Item(0);
    Loom::GameObject& made = world.scene().Instantiate(*item.Prefab(), Slot(item).Placeholder());
    DecorPrefab& decor = *made.GetComponent<DecorPrefab>();
    decor.PlayIdleAnimation();
    frames.StepSeconds(12);
    EXPECT_TRUE(decor.Animator()->IsInState("Idle"));
}

TEST(DecorSettings, FindsTheFirstEntryOfAnExactName) {
    Loom::World world;
    Loom::GameObject& a = world.scene().CreateTemplate("A");
    Loom::GameObject& b = world.scene().CreateTemplate("B");
    DecorSettings settings({DecorItemConfig("Vase", &a, 10, CollectionType::Room),
                            DecorItemConfig("Vase", &b, 20, CollectionType::Display)});
    ASSERT_NE(settings.GetDecorItemConfig("Vase"), nullptr);
    EXPECT_EQ(settings.GetDecorItemConfig("Vase")->Prefab(), &a);
    EXPECT_EQ(settings.GetDecorItemConfig("vase"), nullptr);
    EXPECT_EQ(settings.GetDecorItemConfig("Lamp"), nullptr);
}

// Loading cannot see the models; a catalogue naming one the build lacks is said in the log, and the game
// plays on with nothing to buy rather than not at all.
TEST(ShippedDecorWithAForeignModel, IsLoggedAndLeavesTheCatalogueEmpty) {
    auto shipped = LoomTest::ShippedContent();
    Pegloom::Levels::LevelContent content(
        shipped.RegularLevels(), shipped.BonusLevels(), shipped.BeadsSettings(), shipped.Rewards(),
        {{.name = "Clock", .collection = CollectionType::Room, .price = 10, .model = "clock"}});
    LoomTest::TempFolder data;
    Loom::World world;
    Loom::LogCapture log;
    Pegloom::CompositionRoot& root = LoomTest::InstallGame(world, data.Path(), std::move(content));
    EXPECT_TRUE(root.Get<DecorSettings>().DecorItemConfigs().empty());
    bool said = false;
    for (const std::string& line : log.Lines())
        said = said || line.find(R"(decor.json: entry "Clock": no decor model "clock")") != std::string::npos;
    EXPECT_TRUE(said);
}

}  // namespace
