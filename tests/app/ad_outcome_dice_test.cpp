#include "app/ad_outcome_dice.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/ads_world.h"
#include "support/test_world.h"

namespace {

using Loom::AdFill;

// The emulated network with the dice on it, and a rewarded video asked for again and again.
class AdOutcomeDiceTest : public LoomTest::WorldTest {
protected:
    // The outcome logged for each of `shows` rewarded videos asked for once the unit is ready (or after a
    // second of waiting when it never is).
    std::vector<std::string> Outcomes(std::uint64_t seed, Loom::AdSettings settings,
                                      Loom::HeadlessViewer viewer = {}, int shows = 60) {
        Loom::HeadlessAdPresenter presenter(viewer);
        Loom::EmulatedAdNetwork network(world, settings, presenter);
        Pegloom::App::AdOutcomeDice dice(world, network, &presenter, seed);
        std::vector<std::string> outcomes;
        for (int i = 0; i < shows; ++i) {
            driver.StepUntil([&] { return network.IsRewardedReady(); }, 60);
            network.ShowRewarded(network.NewAdRequest(), 1);
            driver.StepUntil([&] { return !network.HasShowInProgress(); }, 600);
            outcomes.push_back(nlohmann::json::parse(network.Log().Lines().back())["outcome"]);
        }
        return outcomes;
    }
    static Loom::AdSettings Mixed() {
        Loom::AdSettings s = PegloomTest::QuickAdSettings();
        s.interstitial.fill = s.rewarded.fill = s.banner.fill = AdFill::Mixed;
        s.advertSeconds = 2;  // longer than the viewer's early close
        return s;
    }
};

// Every outcome the game must live with comes up, in an order the seed alone decides.
TEST_F(AdOutcomeDiceTest, MixedMeetsEveryOutcomeInTheOrderOfTheSeed) {
    std::vector<std::string> first = Outcomes(5, Mixed());
    std::set<std::string> seen(first.begin(), first.end());
    EXPECT_EQ(seen, (std::set<std::string>{"rewarded", "closed", "failed"}));
    EXPECT_EQ(Outcomes(5, Mixed()), first);
    EXPECT_NE(Outcomes(6, Mixed()), first);
}

// What was set apart from the mix stays as set: a unit that never fills, a display that always fails, a
// viewer that always closes early.
TEST_F(AdOutcomeDiceTest, SettingsOutsideTheMixLeadEveryShow) {
    struct Case {
        const char* name;
        AdFill rewarded;
        bool failToDisplay;
        Loom::HeadlessViewer::Watch watch;
        std::set<std::string> outcomes;
    };
    const Case cases[] = {
        {"rewarded never fills", AdFill::NoFill, false, Loom::HeadlessViewer::Watch::ToTheEnd, {"not ready"}},
        {"display fails", AdFill::Mixed, true, Loom::HeadlessViewer::Watch::ToTheEnd, {"failed"}},
        {"viewer closes early",
         AdFill::Mixed,
         false,
         Loom::HeadlessViewer::Watch::CloseEarly,
         {"closed", "failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loom::AdSettings settings = Mixed();
        settings.rewarded.fill = c.rewarded;
        settings.failToDisplay = c.failToDisplay;
        std::vector<std::string> outcomes = Outcomes(9, settings, {c.watch}, 30);
        EXPECT_EQ(std::set<std::string>(outcomes.begin(), outcomes.end()), c.outcomes);
    }
}

}  // namespace
