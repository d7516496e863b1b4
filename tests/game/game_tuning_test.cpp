// The scene's tuning as content: tuning.json read with the levels, every member optional, every fault named
// and the content refused; and, once installed, on the components it tunes.
#include "levels/game_tuning.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "crafting/beads_screen.h"
#include "crafting/tweezers_screen.h"
#include "crafting/tweezers_screen_ui.h"
#include "engine/cameras/camera_brain.h"
#include "screens/level_selection_screen.h"
#include "screens/reward_screen.h"
#include "screens/reward_screen_ui.h"
#include "services/camera_controller.h"
#include "services/top_menu.h"
#include "support/game_world.h"
#include "support/one_level_content.h"
#include "support/temp_folder.h"

using Pegloom::Levels::GameTuning;
using Pegloom::Levels::LevelContent;

namespace {

// Adds nothing to OneLevelContent, whose folder and Load the tests below use. The good and the bad
// documents both have fixtures derived from it, so they go through the same loading path.
class GameTuningContent : public LoomTest::OneLevelContent {};

// The checks are EXPECTs, so one wrong member does not hide the others. Floats are compared with
// EXPECT_FLOAT_EQ, which allows a few units of rounding. A member of GameTuning that is not
// compared here goes unnoticed by the tests that read tuning.json.
void ExpectTuning(const GameTuning& actual, const GameTuning& expected) {
    EXPECT_EQ(actual.perfectBonusTargetCount, expected.perfectBonusTargetCount);
    EXPECT_FLOAT_EQ(actual.perfectBonusDuration, expected.perfectBonusDuration);
    EXPECT_FLOAT_EQ(actual.screenAppearTime, expected.screenAppearTime);
    EXPECT_FLOAT_EQ(actual.screenDisappearTime, expected.screenDisappearTime);
    EXPECT_FLOAT_EQ(actual.cameraBlendTime, expected.cameraBlendTime);
}

TEST_F(GameTuningContent, WithoutTheFileTheDefaultsHold) {
    std::vector<std::string> faults;
    auto content = Load(faults);
    // An ASSERT, because content is dereferenced on the next line; the collected faults are
    // printed when loading fails.
    ASSERT_TRUE(content) << testing::PrintToString(faults);
    // The values are positional: bead count, bonus duration, appear time, disappear time, blend
    // time. Swapping two of the floats would still compile.
    ExpectTuning(content->Tuning(), {12, 5, 0.3f, 0.3f, 2});
}

// One readable document and the whole tuning it must give, with the defaults written out for the
// members it omits.
struct GoodCase {
    const char* title;
    std::string document;
    GameTuning expected;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as GoodCase. A failing case is then shown by its title.
void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << c.title;
}

// WithParamInterface rather than TestWithParam, since the fixture already has testing::Test as a
// base and TestWithParam would bring in a second one.
class GoodSceneTuning : public GameTuningContent, public ::testing::WithParamInterface<GoodCase> {};

TEST_P(GoodSceneTuning, IsRead) {
    // The document has to be in the folder before Load reads it.
    folder.Write("tuning.json", GetParam().document);
    std::vector<std::string> faults;
    auto content = Load(faults);
    ASSERT_TRUE(content) << testing::PrintToString(faults);
    ExpectTuning(content->Tuning(), GetParam().expected);
}

// "some members" gives only a duration of 7, so the other four stay at 12, 0.3, 0.3 and 2. "the
// least of each" shows that an appear time and a blend time of 0 are accepted; a disappear time of
// 0 is not, as the refused documents below show.
INSTANTIATE_TEST_SUITE_P(
    Documents, GoodSceneTuning,
    ::testing::Values(GoodCase{"every member",
                               R"({"perfectBonusTargetCount": 8, "perfectBonusDuration": 3.5,
                                   "screenAppearTime": 0.2, "screenDisappearTime": 0.4, "cameraBlendTime": 1})",
                               {8, 3.5f, 0.2f, 0.4f, 1}},
                      GoodCase{"some members", R"({"perfectBonusDuration": 7})", {12, 7, 0.3f, 0.3f, 2}},
                      GoodCase{
                          "the least of each",
                          R"({"perfectBonusTargetCount": 1, "screenAppearTime": 0, "cameraBlendTime": 0})",
                          {1, 5, 0, 0.3f, 0}}));

// One refused document and the complete list of messages it must produce, in order.
struct BadCase {
    const char* title;
    std::string document;
    std::vector<std::string> faults;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.title;
}

class BadSceneTuning : public GameTuningContent, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneTuning, IsRefusedWithEveryFaultNamed) {
    folder.Write("tuning.json", GetParam().document);
    std::vector<std::string> faults;
    EXPECT_FALSE(Load(faults));
    // Whole vectors are compared, so an extra fault, a missing one, another order or a changed
    // word fails the case. Load is checked with an EXPECT above so that this comparison still runs
    // if the content is wrongly accepted.
    EXPECT_EQ(faults, GetParam().faults);
}

// 0, 2.5 and 3000000000 share one message; the last is past 2147483647, the most a 32-bit int
// holds. The case with two faults gives cameraBlendTime first in its document but expects the
// screenAppearTime fault first, so the order of faults does not follow the document.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadSceneTuning,
    ::testing::Values(
        BadCase{"not an object",
                "[12]",
                {"tuning.json: must be an object such as {\"perfectBonusTargetCount\": 12, "
                 "\"cameraBlendTime\": 2}"}},
        BadCase{"no bead to count",
                R"({"perfectBonusTargetCount": 0})",
                {"tuning.json: \"perfectBonusTargetCount\" must be a whole number of 1 or more, not 0"}},
        BadCase{"part of a bead",
                R"({"perfectBonusTargetCount": 2.5})",
                {"tuning.json: \"perfectBonusTargetCount\" must be a whole number of 1 or more, not 2.5"}},
        BadCase{
            "more beads than a count holds",
            R"({"perfectBonusTargetCount": 3000000000})",
            {"tuning.json: \"perfectBonusTargetCount\" must be a whole number of 1 or more, not 3000000000"}},
        BadCase{"a bonus over before it starts",
                R"({"perfectBonusDuration": 0})",
                {"tuning.json: \"perfectBonusDuration\" must be more than 0, not 0"}},
        // The game flow waits for the report of a hide, which a hide of 0 seconds never sends.
        BadCase{"no disappear time",
                R"({"screenDisappearTime": 0})",
                {"tuning.json: \"screenDisappearTime\" must be more than 0, not 0"}},
        BadCase{"a blend back in time and a time as text",
                R"({"cameraBlendTime": -1, "screenAppearTime": "slow"})",
                {"tuning.json: \"screenAppearTime\" must be a number",
                 "tuning.json: \"cameraBlendTime\" must be 0 or more, not -1"}},
        BadCase{"an unknown key",
                R"({"perfectBonusCount": 12})",
                {"tuning.json: unknown key \"perfectBonusCount\""}}));

// Installed, every tuned component carries the content's values rather than its own defaults.
TEST(InstalledTuning, ReachesTheComponentsItTunes) {
    LevelContent content = LoomTest::ShippedContent();
    // Each value differs from the defaults 12, 5, 0.3, 0.3 and 2, and the two screen times differ
    // from each other. A component left on its defaults, or given the times the wrong way round,
    // therefore fails. The tuning is set before the content is moved into InstallGame.
    content.SetTuning({.perfectBonusTargetCount = 4,
                       .perfectBonusDuration = 1.5f,
                       .screenAppearTime = 0.1f,
                       .screenDisappearTime = 0.2f,
                       .cameraBlendTime = 0.7f});
    // Declared before the world so that it is destroyed after it: the folder whose path the game
    // was given outlasts the game's objects.
    LoomTest::TempFolder data;
    Loom::World world;
    Pegloom::CompositionRoot& root = LoomTest::InstallGame(world, data.Path(), std::move(content));

    Pegloom::TweezersScreen& tweezers = root.Get<Pegloom::BeadsScreen>().Tweezers();
    EXPECT_EQ(tweezers.PerfectBonusTargetCount(), 4);
    EXPECT_FLOAT_EQ(tweezers.PerfectBonusDuration(), 1.5f);
    Loom::CameraBrain* brain =
        root.Get<Pegloom::CameraController>().OutputCamera()->gameObject().GetComponent<Loom::CameraBrain>();
    // The lookup by component type may give null, and brain is dereferenced next.
    ASSERT_NE(brain, nullptr);
    // Every switch without a blend of its own (the assembly point and the reward showcase have theirs).
    EXPECT_FLOAT_EQ(brain->Blends().Find("Assembly Camera", "Beads Camera").seconds, 0.7f);

    // Gathers the times of four screens so that each gets the same two checks.
    struct Times {
        const char* screen;
        float appear, disappear;
    };
    auto& selection = root.Get<Pegloom::Screens::LevelSelectionScreen>();
    auto& reward = root.Get<Pegloom::Screens::RewardScreen>().UI();
    auto& menu = root.Get<Pegloom::TopMenu>();
    for (const Times& t :
         {Times{"the pegboard's HUD", tweezers.UI()->AppearTime(), tweezers.UI()->DisappearTime()},
          Times{"the level selection", selection.AppearTime(), selection.DisappearTime()},
          Times{"the reward screen", reward.AppearTime(), reward.DisappearTime()},
          Times{"the top menu", menu.AppearTime(), menu.DisappearTime()}}) {
        // The screen's name is streamed because the line number alone would not tell which of the
        // four failed.
        EXPECT_FLOAT_EQ(t.appear, 0.1f) << t.screen;
        EXPECT_FLOAT_EQ(t.disappear, 0.2f) << t.screen;
    }
}

}  // namespace
