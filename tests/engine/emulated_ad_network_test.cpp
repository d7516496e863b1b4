/*
 * Drives the emulated ad network through a headless presenter whose viewer follows a script, and
 * checks callbacks, readiness, consent and the analytics log. Settings and the viewer's behaviour
 * are set first; steps then let the network initialise, load adverts and play them. Callbacks
 * gather in one list on the fixture, while outcomes are read back from the JSON log lines. The
 * loader that fills ad units is also tested alone, with time passed in directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ads/ad_unit_loader.h"
#include "engine/core/log.h"
#include "support/ads_world.h"
#include "support/temp_folder.h"

using namespace Loom;

namespace {

class EmulatedAdNetworkTest : public PegloomTest::AdsWorldTest {
protected:
    std::vector<std::string> calls;

    // Builds a request whose callbacks write to the shared list, so a test can check what was
    // called and in what order. Codes and rewards become part of the text: a reward of one coin
    // reads "reward coins 1".
    std::shared_ptr<AdRequest> Request(const std::string& placement, int level) {
        auto r = network.NewAdRequest();
        r->SetPlacement(placement);
        r->SetLevel(level);
        r->OnDisplayed.Subscribe([this](const std::string&) { calls.push_back("displayed"); });
        r->OnClicked.Subscribe([this](const std::string&) { calls.push_back("clicked"); });
        r->OnHidden.Subscribe([this](const std::string&) { calls.push_back("hidden"); });
        r->OnFailedToDisplay.Subscribe(
            [this](const std::string&, int code) { calls.push_back("failed " + std::to_string(code)); });
        r->OnReceivedReward.Subscribe([this](const std::string&, const AdReward& reward) {
            calls.push_back("reward " + reward.label + " " + std::to_string(reward.amount));
        });
        return r;
    }
    void Show(AdKind kind, std::shared_ptr<AdRequest> r) {
        if (kind == AdKind::Rewarded)
            network.ShowRewarded(std::move(r), -1);
        else
            network.ShowInterstitial(std::move(r), -1);
    }
    // Parses the newest log line, so at least one event must have been logged before it is called.
    std::string LastOutcome() const {
        return nlohmann::json::parse(network.Log().Lines().back())["outcome"].get<std::string>();
    }
};

// One scripted show: what is being shown and how the viewer and the network behave, followed by
// the callbacks and the logged outcome these must lead to.
struct ShowCase {
    const char* name;
    AdKind kind;
    HeadlessViewer viewer;
    bool sdkOff;
    bool failToDisplay;
    std::vector<std::string> calls;
    const char* outcome;
};

class FullScreenShow : public EmulatedAdNetworkTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(FullScreenShow, CallsBackInOrderAndLogsTheOutcome) {
    const ShowCase& c = GetParam();
    presenter.Viewer() = c.viewer;
    // The settings are changed before the first step, because that step is when the network
    // initialises and loads its adverts.
    network.Settings().enabled = !c.sdkOff;
    network.Settings().failToDisplay = c.failToDisplay;
    Step();
    Show(c.kind, Request("Somewhere", 4));
    ASSERT_TRUE(StepUntilAdvertGone());
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(LastOutcome(), c.outcome);
    EXPECT_FALSE(presenter.CurrentAdvert().has_value());
}

using Watch = HeadlessViewer::Watch;
// A reward comes between displayed and hidden, and closing early leaves it out. A show that fails
// reports its code alone, without displayed or hidden. The case names become part of the test
// names, where gtest allows no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Paths, FullScreenShow,
    ::testing::Values(
        ShowCase{"InterstitialWatched",
                 AdKind::Interstitial,
                 {},
                 false,
                 false,
                 {"displayed", "hidden"},
                 "watched"},
        ShowCase{"RewardedWatched",
                 AdKind::Rewarded,
                 {},
                 false,
                 false,
                 {"displayed", "reward coins 1", "hidden"},
                 "rewarded"},
        ShowCase{"RewardedClosedEarly",
                 AdKind::Rewarded,
                 {Watch::CloseEarly, 0.5f},
                 false,
                 false,
                 {"displayed", "hidden"},
                 "closed"},
        ShowCase{"ClickedThenWatched",
                 AdKind::Interstitial,
                 {Watch::ToTheEnd, 0, true},
                 false,
                 false,
                 {"displayed", "clicked", "hidden"},
                 "watched"},
        ShowCase{"FailsToDisplay", AdKind::Rewarded, {}, false, true, {"failed 3"}, "failed"},
        ShowCase{"SdkNeverInitialised", AdKind::Interstitial, {}, true, false, {"failed 1"}, "not ready"}),
    [](const auto& info) { return std::string(info.param.name); });

// Game time stands still, yet the advert runs on. Nine steps leave 0.1 seconds, and the tenth ends
// it, giving the reward and hiding the advert in the same step.
TEST_F(EmulatedAdNetworkTest, CountsDownOnUnscaledTimeWhileTheGameIsPaused) {
    Step();
    world.time().SetTimeScale(0);
    Show(AdKind::Rewarded, Request("Paused", 1));
    Step(9);
    EXPECT_EQ(calls, (std::vector<std::string>{"displayed"}));
    EXPECT_NEAR(presenter.SecondsLeft(), 0.1f, 1e-4f);
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "reward coins 1", "hidden"}));
}

// The delay of 0.5 seconds is five steps of 0.1: after four the network is not ready, and the
// fifth initialises it and has a rewarded video loaded as well.
TEST_F(EmulatedAdNetworkTest, InitialisesAfterItsDelayEvenAtTimeScaleZero) {
    network.Settings().initSeconds = 0.5f;
    world.time().SetTimeScale(0);
    Step(4);
    EXPECT_FALSE(network.IsInitialized());
    EXPECT_FALSE(network.IsRewardedReady());
    Step();
    EXPECT_TRUE(network.IsInitialized());
    EXPECT_TRUE(network.IsRewardedReady());
}

TEST_F(EmulatedAdNetworkTest, ShowsOneFullScreenAdvertAtATime) {
    Step();
    Show(AdKind::Interstitial, Request("First", 1));
    // Made without the fixture's helper, so that its failure goes to a variable of its own and the
    // shared list holds just the first advert's callbacks.
    auto second = network.NewAdRequest();
    int secondCode = 0;
    second->OnFailedToDisplay.Subscribe([&](const std::string&, int code) { secondCode = code; });
    network.ShowRewarded(second, -1);
    ASSERT_TRUE(StepUntilAdvertGone());
    EXPECT_EQ(secondCode, kAdAlreadyShowing);
    EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "hidden"}));
    // The refused show did not take the rewarded video that was loaded.
    EXPECT_TRUE(network.IsRewardedReady());
}

TEST_F(EmulatedAdNetworkTest, ReportsEveryRewardedLoad) {
    std::vector<std::string> units;
    // Subscribed before the first step, since the first load finishes in that step and its report
    // would be missed otherwise.
    network.OnRewardedVideoLoaded().Subscribe([&](const std::string& unit) { units.push_back(unit); });
    Step();
    EXPECT_EQ(units.size(), 1u);
    Show(AdKind::Rewarded, Request("Again", 1));
    ASSERT_TRUE(StepUntilAdvertGone());
    // Showing uses up the loaded video. The next one arrives in a later step, with a report of its
    // own for the same unit.
    EXPECT_FALSE(network.IsRewardedReady());
    Step();
    EXPECT_EQ(units,
              (std::vector<std::string>{EmulatedAdNetwork::kRewardedUnit, EmulatedAdNetwork::kRewardedUnit}));
}

// Asking too early shows nothing and is not remembered, so the banner has to be asked for again
// once it is ready. Both attempts are logged, the first as "not ready".
TEST_F(EmulatedAdNetworkTest, ShowsTheBannerOnceReady) {
    network.ShowBanner(nullptr);
    EXPECT_FALSE(network.IsBannerShowing());
    Step();
    ASSERT_TRUE(network.IsBannerReady());
    network.ShowBanner(nullptr);
    EXPECT_TRUE(network.IsBannerShowing());
    EXPECT_TRUE(presenter.BannerShown());
    ASSERT_EQ(network.Log().Lines().size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(network.Log().Lines()[0])["outcome"], "not ready");
    EXPECT_EQ(LastOutcome(), "shown");
}

struct LoadCase {
    AdFill fill;
    std::vector<bool> filled;  // result of each load attempt, the loaded advert taken at once
};

// Needs no world or network, because the loader gets its time through Update.
class AdUnitLoading : public ::testing::TestWithParam<LoadCase> {};

// A load takes 0.1 seconds and each Update passes 0.1, so each of the four rounds finishes one
// attempt. A new load is started here only after a success: in the mixed case the third round
// succeeds right after a failure, which shows that the loader tries again by itself.
TEST_P(AdUnitLoading, FillsAsScripted) {
    AdUnitSettings settings{GetParam().fill, 0.1f};
    AdUnitLoader loader;
    loader.StartLoading(settings);
    std::vector<bool> filled;
    for (int attempt = 0; attempt < 4; ++attempt) {
        bool loaded = loader.Update(0.1f, settings);
        filled.push_back(loaded);
        EXPECT_EQ(loader.Ready(), loaded);
        if (loaded) {
            // The loaded advert has to be taken out before the next load, which is why readiness
            // is checked first.
            loader.Take();
            loader.StartLoading(settings);
        }
    }
    EXPECT_EQ(filled, GetParam().filled);
}

INSTANTIATE_TEST_SUITE_P(Fills, AdUnitLoading,
                         ::testing::Values(LoadCase{AdFill::Fill, {true, true, true, true}},
                                           LoadCase{AdFill::NoFill, {false, false, false, false}},
                                           LoadCase{AdFill::Mixed, {true, false, true, false}}));

// Offers one field of each type under a name. The values set here are the defaults, which must
// survive when nothing usable arrives for a field.
struct Tuning : IRemoteVariables {
    int lives = 3;
    float speed = 1;
    bool hints = false;
    std::string title = "plain";
    void VisitRemoteVariables(RemoteVariableVisitor& v) override {
        v.Field("lives", lives);
        v.Field("speed", speed);
        v.Field("hints", hints);
        v.Field("title", title);
    }
};

TEST_F(EmulatedAdNetworkTest, FillsRemoteVariablesItHasAndReportsUnreadableOnes) {
    // Covers a readable value, one that is not a number for a float field, and a name that no
    // field has. The missing title and the unknown name cause no log line; only the unreadable
    // speed does.
    network.Settings().remoteVariables = {
        {"lives", "5"}, {"speed", "fast"}, {"hints", "true"}, {"other", "1"}};
    Tuning tuning;
    LogCapture capture;
    network.FillRemoteVariables(tuning);
    EXPECT_EQ(tuning.lives, 5);
    EXPECT_EQ(tuning.speed, 1);  // unreadable: left alone
    EXPECT_TRUE(tuning.hints);
    EXPECT_EQ(tuning.title, "plain");  // no value: left alone
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].find("speed"), std::string::npos);
}

// The answer given, the three flags expected afterwards, and whether the prompt is still on
// screen.
struct ConsentCase {
    ConsentAnswer answer;
    bool completed, ads, analytics, stillOpen;
};

class ConsentDialog : public EmulatedAdNetworkTest, public ::testing::WithParamInterface<ConsentCase> {};

// Ad consent starts as granted, so the cases can tell a kept value from a written one: rejecting
// turns it off, while dismissing or not answering leaves it on and the flow incomplete.
TEST_P(ConsentDialog, AnswerSetsTheGrants) {
    const ConsentCase& c = GetParam();
    network.Settings().adConsentGranted = true;  // dismissing must keep what was there
    presenter.Viewer().consentAnswer = c.answer;
    // The screen has to be shown before the prompt, which is ignored otherwise. The prompt then
    // stays open until the step in which the viewer answers.
    network.ShowConsentScreen();
    network.ShowConsentPrompt(2);
    EXPECT_EQ(presenter.ConsentPrompt(), 2);
    Step();
    EXPECT_EQ(network.IsConsentFlowCompleted(), c.completed);
    EXPECT_EQ(network.IsAdConsentGranted(), c.ads);
    EXPECT_EQ(network.IsAnalyticsConsentGranted(), c.analytics);
    EXPECT_EQ(presenter.ConsentPrompt().has_value(), c.stillOpen);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentDialog,
                         ::testing::Values(ConsentCase{ConsentAnswer::AcceptAll, true, true, true, false},
                                           ConsentCase{ConsentAnswer::RejectAll, true, false, false, false},
                                           ConsentCase{ConsentAnswer::AdsOnly, true, true, false, false},
                                           ConsentCase{ConsentAnswer::AnalyticsOnly, true, false, true,
                                                       false},
                                           ConsentCase{ConsentAnswer::Dismiss, false, true, false, false},
                                           ConsentCase{ConsentAnswer::None, false, true, false, true}));

// Without the consent screen the call has no effect at all: no prompt opens and nothing is logged.
TEST_F(EmulatedAdNetworkTest, PromptNeedsTheConsentScreen) {
    network.ShowConsentPrompt(0);
    EXPECT_FALSE(presenter.ConsentPrompt().has_value());
    EXPECT_TRUE(network.Log().Lines().empty());
}

TEST_F(EmulatedAdNetworkTest, AppendsEachLineToTheFileInTheDataFolder) {
    LoomTest::TempFolder folder;
    // The nested folder does not exist yet, so writing the log has to create it. The path is set
    // before the first event so that the file holds the same lines as the log in memory.
    world.screen().SetDataFolder(folder / "nested");
    Step();
    // The quotes and the line break in the name must be escaped. A raw line break would split the
    // entry, and the file would no longer have one event per line.
    network.LevelStart("Cat \"Tom\"\n");
    Show(AdKind::Interstitial, Request("Ironing started", 2));
    ASSERT_TRUE(StepUntilAdvertGone());
    network.LevelComplete("Cat", 7);

    // Read while the network is still alive, so each line must have reached the file when it was
    // logged and not first at shutdown.
    std::ifstream in(folder / "nested/analytics.jsonl");
    std::vector<std::string> fileLines;
    for (std::string line; std::getline(in, line);) fileLines.push_back(line);
    EXPECT_EQ(fileLines, network.Log().Lines());
    ASSERT_EQ(fileLines.size(), 3u);
    auto start = nlohmann::json::parse(fileLines[0]);
    EXPECT_EQ(start["event"], "level_start");
    EXPECT_EQ(start["level"], "Cat \"Tom\"\n");
    auto advert = nlohmann::json::parse(fileLines[1]);
    EXPECT_EQ(advert["kind"], "interstitial");
    EXPECT_EQ(advert["placement"], "Ironing started");
    EXPECT_EQ(advert["level"], 2);
    EXPECT_EQ(nlohmann::json::parse(fileLines[2])["score"], 7);
}

}  // namespace
