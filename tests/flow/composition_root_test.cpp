/*
 * Builds the whole game in a fresh world on a temporary data folder and checks which profile
 * provider the container binds, and that the other services are wired to it. The editor flag, set
 * before installation, decides between the device provider and the debug one. The tests then
 * change the profile through the bound interface and look for the effect in the files on disk or
 * in the services resolved from the same root. The last one steps frames to see an advert notice
 * arrive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/haptics/haptic_recorder.h"
#include "engine/loop/frame_driver.h"
#include "flow/composition_root.h"
#include "profile/device_profile_provider.h"
#include "profile/scriptable_debug_profile_provider.h"
#include "scene/tool_templates.h"
#include "services/coin_text.h"
#include "services/haptic_controller.h"
#include "services/rewarded_ad_wrapper.h"
#include "services/top_menu.h"
#include "support/game_world.h"
#include "support/temp_folder.h"

using namespace Pegloom;

namespace {

class CompositionRootTest : public ::testing::Test {
protected:
    // Declared before the world, so it is destroyed after it: the game still has its folder while
    // it is torn down.
    LoomTest::TempFolder data;
    Loom::World world;

    CompositionRoot& Install(bool editor) {
        // Has to come before the install, which picks the profile provider while it builds the
        // game.
        world.screen().SetEditor(editor);
        return LoomTest::InstallGame(world, data.Path());
    }
};

// On a device the profile file is read while the game is built, before anybody asks for it.
TEST_F(CompositionRootTest, OnADeviceTheProfileFileIsReadAtStart) {
    {
        // The inner scope ends this provider before the game is built, so the 42 coins can reach
        // the game only through the folder.
        Profile::DeviceProfileProvider earlier(data.Path());
        earlier.SetCoinsCount(42);
    }
    CompositionRoot& root = Install(false);
    auto& profile = root.Get<Profile::IProfileProvider>();
    // Were the interface bound to another type, the cast would give null and the comparison would
    // fail.
    EXPECT_EQ(dynamic_cast<Profile::DeviceProfileProvider*>(&profile),
              &root.Get<Profile::DeviceProfileProvider>());
    EXPECT_EQ(profile.CoinsCount(), 42);
    EXPECT_EQ(root.Main().DebugProfileProvider(), nullptr);
    profile.SetCoinsCount(43);
    EXPECT_FALSE(data.Has(std::string(Profile::ScriptableDebugProfileProvider::kFileName)));
}

// In development mode the debug profile stands in and the player's profile file is never written.
TEST_F(CompositionRootTest, InDevelopmentModeTheDebugProfileIsUsedAndNoProfileFileWritten) {
    CompositionRoot& root = Install(true);
    auto& profile = root.Get<Profile::IProfileProvider>();
    ASSERT_NE(root.Main().DebugProfileProvider(), nullptr);
    EXPECT_EQ(&profile, static_cast<Profile::IProfileProvider*>(root.Main().DebugProfileProvider()));
    EXPECT_EQ(root.container().TryResolve<Profile::DeviceProfileProvider>(), nullptr);
    profile.SetCoinsCount(7);
    // Flushed first, so that the two file checks do not depend on when the provider would write by
    // itself.
    root.Main().DebugProfileProvider()->Flush();
    EXPECT_TRUE(data.Has(std::string(Profile::ScriptableDebugProfileProvider::kFileName)));
    EXPECT_FALSE(data.Has(std::string(Profile::DeviceProfileProvider::kFileName)));
}

// Every receiver is given the one bound provider: a change made through it shows in each of them.
TEST_F(CompositionRootTest, EveryReceiverSeesTheOneProfile) {
    CompositionRoot& root = Install(false);
    auto& profile = root.Get<Profile::IProfileProvider>();
    struct Case {
        const char* receiver;
        std::function<void()> change;
        std::function<bool()> seen;
    };
    auto& levels = root.Get<Levels::LevelsList>();
    // Taken before any case runs: the first case completes this very level, so the list must then
    // offer another.
    const auto* first = levels.GetNextLevel();
    ASSERT_NE(first, nullptr);
    auto& skins = root.Get<PrefabsSettings>();
    const Case cases[] = {
        {"LevelsList", [&] { profile.SaveLevelResult(Profile::LevelResult(first->LevelName())); },
         [&] { return levels.GetNextLevel() != first; }},
        {"PrefabsSettings", [&] { profile.AddReward(ToolTemplates::kTweezersCandy); },
         [&] { return skins.TweezersPrefab() == &skins.TweezersSkins().back()->gameObject(); }},
        {"HapticController", [&] { profile.SetVibroOn(false); },
         [&] {
             // A new recorder for each call holds only the pulse asked for here: some before
             // vibration is switched off, none after.
             Loom::HapticRecorder pulses(world.haptics());
             root.Get<HapticController>().Haptic(HapticKind::Success);
             return pulses.Records().empty();
         }},
        {"TopMenu", [&] { profile.SetCoinsCount(321); },
         [&] { return root.Get<TopMenu>().CoinsLabel()->Text() == CoinText(321); }},
    };
    for (const Case& c : cases) {
        // Must be false beforehand, or the check after the change would prove nothing. The cases
        // share one game, and no frame is stepped between change and check.
        EXPECT_FALSE(c.seen()) << c.receiver;
        c.change();
        EXPECT_TRUE(c.seen()) << c.receiver;
    }
}

// The rewarded-ad service was initialised after wiring: it hears the SDK's loaded notice.
TEST_F(CompositionRootTest, TheRewardedAdServiceListensOnceWired) {
    CompositionRoot& root = Install(false);
    int loaded = 0;
    // Subscribed after the install, so only a notice raised during the frames below is counted.
    root.Get<RewardedAdWrapper>().OnRewardVideoLoaded.Subscribe([&] { ++loaded; });
    Loom::HeadlessDriver(world, 0.1f).Step(5);
    EXPECT_GE(loaded, 1);
}

}  // namespace
