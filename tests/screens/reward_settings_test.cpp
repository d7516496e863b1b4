/*
 * Checks which reward is offered after a level is completed. Table rows become catalogue entries,
 * a profile is filled with completed levels and received rewards, and the entry handed back is
 * compared by address with the one expected. Together the rows pin a search in two steps: first an
 * unreceived offer tied to the level just completed, then the first unreceived offer whose level
 * the profile holds as completed. The later tests use the installed game, once with its shipped
 * rewards and once with an entry that cannot be bound.
 */
#include "screens/reward_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "flow/prefabs_settings.h"
#include "profile/player_profile.h"
#include "support/game_world_test.h"
#include "support/test_world.h"

using Pegloom::SkinPrefab;
using Pegloom::Common::CollectionType;
using Pegloom::Levels::Config::LevelConfig;
using Pegloom::Profile::LevelResult;
using Pegloom::Profile::PlayerProfile;
using Pegloom::Screens::RewardItemConfig;
using Pegloom::Screens::RewardSettings;
using Pegloom::Screens::RewardType;

namespace {

// Each call makes a new object, so two calls with one name give different pointers. The stages and
// materials stay empty because these tests tell levels apart by name.
std::shared_ptr<const LevelConfig> Level(const std::string& name) {
    return std::make_shared<LevelConfig>(name, CollectionType::Fridge, std::vector<Pegloom::MaterialPtr>{},
                                         std::vector<Pegloom::Levels::Config::LevelStage>{}, nullptr);
}

// One authored offer: a bonus level of that name, or a skin template of its own carrying that skin name.
struct Offer {
    const char* reward;
    RewardType type;
    const char* after;
};

struct Case {
    const char* title;
    std::vector<Offer> offers;
    // Saved to the profile as level results. The level just completed need not be among them.
    std::vector<std::string> completed;
    std::vector<std::string> received;
    const char* levelName;  // just completed
    int expected;           // position of the offer, -1: none
};

// gtest finds this through the namespace of Case, so the two must stay together. The suite has no
// name generator, so its tests are numbered and the title is what identifies a failing row.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.title;
}

class AvailableReward : public LoomTest::WorldTest, public ::testing::WithParamInterface<Case> {
protected:
    RewardItemConfig Item(const Offer& offer) {
        // Offers tied to the same level name share one level object; the lookup inserts a null
        // pointer the first time, which the next line fills.
        auto& after = _levels[offer.after];
        if (!after) after = Level(offer.after);
        if (offer.type == RewardType::Level) return RewardItemConfig::ForLevel(after, Level(offer.reward));
        // Two offers with the same skin name still get two templates, which lets a row show that
        // receiving goes by name and not by object.
        Loom::GameObject& skin = scene.CreateTemplate(std::string("Skin ") + offer.reward);
        skin.AddComponent<SkinPrefab>(offer.reward, std::vector<Loom::CameraTarget>{});
        return RewardItemConfig::ForSkin(after, &skin);
    }

private:
    std::map<std::string, std::shared_ptr<const LevelConfig>> _levels;
};

TEST_P(AvailableReward, FollowsTheCatalogueAndTheProfile) {
    const Case& c = GetParam();
    std::vector<RewardItemConfig> items;
    for (const Offer& offer : c.offers) items.push_back(Item(offer));
    RewardSettings settings(std::move(items));
    PlayerProfile profile;
    for (const std::string& level : c.completed) profile.SaveLevelResult(LevelResult(level));
    for (const std::string& reward : c.received) profile.AddReward(reward);
    settings.SetProfileProvider(profile);

    const RewardItemConfig* offered = settings.GetAvailableReward(c.levelName);
    // The streamed text is evaluated only when the assertion fails, and then the pointer is not
    // null.
    if (c.expected < 0)
        EXPECT_EQ(offered, nullptr) << offered->RewardName();
    else
        EXPECT_EQ(offered, &settings.RewardItemConfigs()[static_cast<std::size_t>(c.expected)])
            << (offered ? offered->RewardName() : "none");
}

constexpr RewardType kLevel = RewardType::Level;
constexpr RewardType kSkin = RewardType::Skin;
const std::vector<Offer> kAThenB{{"A", kLevel, "L3"}, {"B", kSkin, "L5"}};
const std::vector<Offer> kBothAfterL3{{"A", kLevel, "L3"}, {"B", kSkin, "L3"}};

// For example, with A tied to L3 and B to L5, completing L4 ties to nothing. If L3 and L5 are in
// the profile, both are open and A at position 0 wins by order. If A has been received and L5 is
// not completed, nothing is left and the answer is null.
INSTANTIATE_TEST_SUITE_P(
    Cases, AvailableReward,
    ::testing::Values(
        Case{"EmptyCatalogue", {}, {"L3"}, {}, "L3", -1},
        Case{"TheOfferTiedToTheLevel", kAThenB, {"L3", "L5"}, {}, "L5", 1},
        Case{"NoneTiedThenTheFirstOpenOfferInAuthoredOrder", kAThenB, {"L3", "L4", "L5"}, {}, "L4", 0},
        Case{"TiedToALevelNotInTheProfileYetStillCounts", kAThenB, {}, {}, "L5", 1},
        Case{"TheNameMatchesExactly", kAThenB, {}, {}, "l5", -1},
        Case{"TwoTiedToOneLevelTheFirst", kBothAfterL3, {"L3"}, {}, "L3", 0},
        Case{"TwoTiedToOneLevelTheSecondOnceTheFirstIsReceived", kBothAfterL3, {"L3"}, {"A"}, "L3", 1},
        Case{"TwoTiedToOneLevelBothReceived", kBothAfterL3, {"L3"}, {"A", "B"}, "L3", -1},
        Case{"ReceivedTiedOfferGivesWayToAnOpenEarlierOne",
             {{"A", kLevel, "L2"}, {"B", kSkin, "L3"}},
             {"L2", "L3"},
             {"B"},
             "L3",
             0},
        Case{"AnOfferWhoseLevelWasNeverCompletedIsNeverOffered",
             {{"A", kLevel, "L6"}},
             {"L3", "L4"},
             {},
             "L4",
             -1},
        Case{"ASkinReceivedUnderItsNameIsNotOfferedByAnotherTemplate",
             {{"IronMint", kSkin, "L3"}, {"IronMint", kSkin, "L4"}},
             {"L3", "L4"},
             {"IronMint"},
             "L4",
             -1},
        Case{"AReceivedBonusLevelIsNotOfferedAgain", kAThenB, {"L3"}, {"A"}, "L4", -1}));

// The tied offer needs no completed level, so L3 still finds it. L4 would have to fall back on
// completed levels, and without a profile there are none.
TEST(RewardSettings, BeforeTheProfileIsGivenNothingIsReceivedOrCompleted) {
    RewardSettings settings({RewardItemConfig::ForLevel(Level("L3"), Level("A"))});
    EXPECT_EQ(settings.GetAvailableReward("L3"), &settings.RewardItemConfigs()[0]);
    EXPECT_EQ(settings.GetAvailableReward("L4"), nullptr);
}

// The name read is the one of the entry's kind, whatever the other field holds.
TEST(RewardItemConfig, TheRewardNameComesFromTheFieldOfItsKind) {
    Loom::World world;
    Loom::GameObject& skin = world.scene().CreateTemplate("Skin");
    skin.AddComponent<SkinPrefab>("IronRetro", std::vector<Loom::CameraTarget>{});
    // Has no SkinPrefab component, so a skin entry pointing at it has an empty name.
    Loom::GameObject& bare = world.scene().CreateTemplate("Bare");
    auto after = Level("Heart"), bonus = Level("Whale");
    struct Case {
        RewardItemConfig item;
        std::string name;
    };
    // The first two rows fill both the skin and the bonus level and differ only in kind, so a name
    // read from the wrong field would show.
    const Case cases[] = {
        {RewardItemConfig(after, RewardType::Level, &skin, bonus, ""), "Whale"},
        {RewardItemConfig(after, RewardType::Skin, &skin, bonus, ""), "IronRetro"},
        {RewardItemConfig::ForSkin(after, &bare), ""},
        {RewardItemConfig::ForLevel(after, nullptr), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.item.RewardName(), c.name);
}

// The shipped catalogue as the game binds it: filled with the profile before anybody asks.
class ShippedRewards : public LoomTest::GameWorldTest {};

TEST_F(ShippedRewards, AreBoundInjectedAndAnswer) {
    auto& rewards = Get<RewardSettings>();
    auto& profile = Get<Pegloom::Profile::IProfileProvider>();
    auto& skins = Get<Pegloom::PrefabsSettings>();
    EXPECT_EQ(rewards.GetAvailableReward("Strawberry"), nullptr);

    // Heart is not saved in the profile yet; being tied to it is enough.
    const RewardItemConfig* apple = rewards.GetAvailableReward("Heart");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->RewardName(), "GoldenApple");
    EXPECT_EQ(apple->LevelConfig(), root.Content().FindLevel("GoldenApple"));
    EXPECT_EQ(apple->ShowAfterLevel(), root.Content().FindLevel("Heart"));

    // Read from the profile: an offer passed by is made after the next level, until it is received.
    profile.SaveLevelResult(LevelResult("Heart"));
    EXPECT_EQ(rewards.GetAvailableReward("Strawberry"), apple);
    profile.AddReward("GoldenApple");
    // With GoldenApple received, Heart is still completed but no other offer is open.
    EXPECT_EQ(rewards.GetAvailableReward("Heart"), nullptr);

    // Mushroom has not been saved either, so this entry too is found by its tie.
    const RewardItemConfig* tweezers = rewards.GetAvailableReward("Mushroom");
    ASSERT_NE(tweezers, nullptr);
    EXPECT_EQ(tweezers->RewardType(), RewardType::Skin);
    EXPECT_EQ(tweezers->SkinPrefab(), &skins.TweezersSkins()[1]->gameObject());
}

// Loading cannot see the skins; a catalogue naming one the build lacks is said in the log, and the game
// plays on without offers rather than not at all.
TEST(ShippedRewardsWithAForeignSkin, AreLoggedAndLeaveTheCatalogueEmpty) {
    // The shipped levels and beads are kept and only the rewards are replaced, leaving the unknown
    // skin as the one difference.
    auto shipped = LoomTest::ShippedContent();
    Pegloom::Levels::LevelContent content(
        shipped.RegularLevels(), shipped.BonusLevels(), shipped.BeadsSettings(),
        {{.showAfterLevel = "Heart", .type = RewardType::Skin, .reward = "IronGold"}});
    LoomTest::TempFolder data;
    Loom::World world;
    // Set up before the install so that lines logged during it are captured.
    Loom::LogCapture log;
    Pegloom::CompositionRoot& root = LoomTest::InstallGame(world, data.Path(), std::move(content));
    // An entry tied to Heart would be offered even with a fresh profile, so null means it was
    // dropped.
    EXPECT_EQ(root.Get<RewardSettings>().GetAvailableReward("Heart"), nullptr);
    bool said = false;
    for (const std::string& line : log.Lines())
        said = said || line.find(R"(rewards.json: entry "IronGold": no tool has a skin "IronGold")") != std::string::npos;
    EXPECT_TRUE(said);
}

}  // namespace
