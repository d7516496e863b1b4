/*
 * Checks which tool skin PrefabsSettings hands out for the rewards in a profile, then checks the
 * skins the game ships. The first tests use small made-up skin lists: the first skin is the
 * default, and the collected skin furthest along the list replaces it. The choice reads the
 * injected profile at each call, so rewards added later take effect. The shipped skins are
 * instantiated and stepped through their preview, and the irons are also checked for the collider
 * and tag they need.
 */
#include "flow/prefabs_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "crafting/iron.h"
#include "platform/physics.h"
#include "profile/player_profile.h"
#include "scene/tool_templates.h"
#include "support/test_world.h"

using namespace Loom;
using Pegloom::SkinPrefab;

namespace {

// Four tweezers skins named T0..T3 and two iron skins named I0, I1, as empty templates.
class PrefabsSettingsTest : public LoomTest::WorldTest {
protected:
    void SetUp() override {
        std::vector<Ref<SkinPrefab>> tweezers, irons;
        // The template and its skin share one name, so a test can add that name as a reward and
        // then recognise the chosen template by it.
        for (int i = 0; i < 4; ++i) tweezers.emplace_back(&Skin("T" + std::to_string(i)));
        for (int i = 0; i < 2; ++i) irons.emplace_back(&Skin("I" + std::to_string(i)));
        coin = &scene.CreateTemplate("Coin");
        settings = Pegloom::PrefabsSettings(tweezers, irons, coin);
        // The assignment above replaces the whole object, so the profile has to be injected after
        // it.
        settings.Inject(profile);
    }
    SkinPrefab& Skin(const std::string& name) {
        return scene.CreateTemplate(name).AddComponent<SkinPrefab>(name, std::vector<CameraTarget>{});
    }
    // Dereferences the template directly, so the skin list must not be empty.
    std::string Tweezers() const { return settings.TweezersPrefab()->Name(); }
    std::string Iron() const { return settings.IronPrefab()->Name(); }

    Pegloom::Profile::PlayerProfile profile;
    Pegloom::PrefabsSettings settings;
    GameObject* coin = nullptr;
};

TEST_F(PrefabsSettingsTest, TheLastCollectedSkinInAuthoredOrderWins) {
    struct Case {
        std::vector<std::string> collected;
        std::string tweezers, iron;
    };
    // Position in the skin list decides, not the order of collecting: T3 then T1 still gives T3.
    // Both tools draw on the same rewards, so I1 and T2 together change both, while an unknown
    // name leaves the defaults T0 and I0.
    const Case cases[] = {
        {{}, "T0", "I0"},
        {{"T1", "T3"}, "T3", "I0"},
        {{"T1", "T3", "T2"}, "T3", "I0"},  // collecting an earlier one later changes nothing
        {{"T3", "T1"}, "T3", "I0"},
        {{"Nobody"}, "T0", "I0"},
        {{"I1", "T2"}, "T2", "I1"},
        {{"T0"}, "T0", "I0"},
    };
    for (const Case& c : cases) {
        // A new profile per case keeps rewards from adding up. It ends with the loop pass, so the
        // settings are pointed at the next one before they are asked again.
        Pegloom::Profile::PlayerProfile fresh;
        settings.Inject(fresh);
        for (const std::string& name : c.collected) fresh.AddReward(name);
        EXPECT_EQ(Tweezers(), c.tweezers) << ::testing::PrintToString(c.collected);
        EXPECT_EQ(Iron(), c.iron) << ::testing::PrintToString(c.collected);
    }
}

TEST_F(PrefabsSettingsTest, TheChoiceIsMadeAnewEachTime) {
    EXPECT_EQ(Tweezers(), "T0");
    profile.AddReward("T2");
    EXPECT_EQ(Tweezers(), "T2");
    EXPECT_EQ(settings.CoinPrefab(), coin);
}

TEST_F(PrefabsSettingsTest, AnEmptySkinListGivesNoTemplate) {
    // No profile is injected here, so the empty lists must be answered without one.
    Pegloom::PrefabsSettings empty({}, {}, nullptr);
    EXPECT_EQ(empty.TweezersPrefab(), nullptr);
    EXPECT_EQ(empty.IronPrefab(), nullptr);
}

// The shipped skins: three of each, distinct names, each with framing targets and a preview.
TEST(ShippedSkins, EachToolHasADefaultAndTwoRewardSkinsWithAPreview) {
    World world;
    Pegloom::PrefabsSettings settings = Pegloom::ToolTemplates::BuildPrefabsSettings(world.scene());
    ASSERT_EQ(settings.TweezersSkins().size(), 3u);
    ASSERT_EQ(settings.IronSkins().size(), 3u);
    ASSERT_NE(settings.CoinPrefab(), nullptr);
    std::vector<std::string> names;
    // Pointers let one loop walk both lists without copying them.
    for (const auto* list : {&settings.TweezersSkins(), &settings.IronSkins()})
        for (const Ref<SkinPrefab>& skin : *list) {
            names.push_back(skin->SkinName());
            EXPECT_FALSE(skin->CameraTargets().empty()) << skin->SkinName();
            GameObject& shown = world.scene().Instantiate(skin->gameObject());
            SkinPrefab& copy = *shown.GetComponent<SkinPrefab>();
            for (const CameraTarget& t : copy.CameraTargets())
                EXPECT_TRUE(t.target->IsChildOf(shown.transform()) || t.target.Get() == &shown.transform())
                    << "targets point into the copy";
            Animator& animator = *shown.GetComponent<Animator>();
            // The animator rests disabled until a preview is asked for, so playing one has to
            // enable it.
            EXPECT_FALSE(animator.Enabled());
            copy.PlayPreviewAnimation();
            EXPECT_TRUE(animator.Enabled());
            // The state changes while the world steps, so a short step is needed before the
            // preview can be seen.
            world.Step(0.1f);
            EXPECT_TRUE(animator.IsInState("Preview")) << skin->SkinName();
            // Two seconds is long enough for the clip to run out; the short step after it lets the
            // animator return to rest.
            world.Step(2);
            world.Step(0.1f);  // the clip has ended: back to rest
            EXPECT_TRUE(animator.IsInState("Idle")) << skin->SkinName();
        }
    // std::unique removes only neighbouring duplicates, so the names are sorted first; it returns
    // the end iterator when none were found. Names from both tools are pooled because rewards are
    // matched by name alone, and a shared one would unlock two skins.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
    for (const Ref<SkinPrefab>& iron : settings.IronSkins()) {
        EXPECT_NE(iron->gameObject().GetComponent<Pegloom::Iron>(), nullptr);
        auto* collider = iron->gameObject().GetComponent<Collider>();
        // Stops before the collider is dereferenced below.
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->IsTrigger()) << "two triggers never pair";
        EXPECT_TRUE(collider->gameObject().CompareTag("Iron"));
    }
}

}  // namespace
