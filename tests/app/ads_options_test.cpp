/*
 * Checks how ad settings from the command line and from ads.json in the data folder become one
 * AdsConfig. Each table case writes its file if it has one, parses its arguments with
 * AddAdsOptions, then calls ResolveAdsConfig and looks at either the config or the error. Bad
 * values on the command line have a test of their own, because parsing already refuses them,
 * before any file is read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ads_session.h"
#include "app/commands.h"
#include "support/temp_folder.h"

using namespace Pegloom::App;
using Loom::AdFill;
using Loom::ConsentStatus;

namespace {

// A case sets either check or error: with error null the settings must resolve and check is
// called, otherwise check may be null.
struct OptionsCase {
    const char* name;
    std::vector<std::string> args;
    std::optional<std::string> file;  // ads.json in the data folder
    std::function<void(const AdsConfig&)> check;
    const char* error = nullptr;  // part of the one-line reason, when the settings are refused
};

class AdsOptionsTest : public ::testing::TestWithParam<OptionsCase> {
protected:
    LoomTest::TempFolder folder;
};

TEST_P(AdsOptionsTest, ReadsTheFileThenTheCommandLine) {
    const OptionsCase& c = GetParam();
    // Without a file the folder stays empty, so those cases also show that ads.json is optional.
    if (c.file) folder.Write("ads.json", *c.file);
    AdsOptions options;
    // Parsing must succeed in the refused cases too: their faults are in the file, which only
    // ResolveAdsConfig is given the folder to find.
    ASSERT_TRUE(ParseOptions(c.args, [&](CliCommand& root) { AddAdsOptions(root, options); }));
    AdsConfig config;
    std::string error;
    bool ok = ResolveAdsConfig(options, folder.Path(), config, error);
    if (c.error) {
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        // Leaves before check is called, since calling an empty std::function throws.
        return;
    }
    // An assertion, not an expectation, so that check never looks at a config that failed to
    // resolve.
    ASSERT_TRUE(ok) << error;
    c.check(config);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsOptionsTest,
    ::testing::Values(
        OptionsCase{"Defaults",
                    {},
                    std::nullopt,
                    [](const AdsConfig& c) {
                        EXPECT_TRUE(c.network.enabled);
                        EXPECT_EQ(c.network.rewarded.fill, AdFill::Fill);
                    }},
        OptionsCase{"OffStopsTheSdk",
                    {"--ads", "off"},
                    std::nullopt,
                    [](const AdsConfig& c) { EXPECT_FALSE(c.network.enabled); }},
        OptionsCase{"OneKindOverridesAll",
                    {"--ads-rewarded", "fill", "--ads", "nofill"},
                    std::nullopt,
                    [](const AdsConfig& c) {
                        // The general option comes last on this command line, yet the rewarded
                        // setting holds: the narrower option wins whatever the order.
                        EXPECT_EQ(c.network.interstitial.fill, AdFill::NoFill);
                        EXPECT_EQ(c.network.banner.fill, AdFill::NoFill);
                        EXPECT_EQ(c.network.rewarded.fill, AdFill::Fill);
                    }},
        OptionsCase{"CommandLineWinsOverTheFile",
                    {"--interstitial-start-level", "5", "--remote-var", "lives=9"},
                    R"({"interstitial-start-level": 3, "ads": "mixed", "ads-click": true,
                        "ads-load-delay": 0.25, "remote-var": {"lives": 2, "title": "x"}})",
                    [](const AdsConfig& c) {
                        // The level is set in both places, 3 in the file and 5 on the command
                        // line, while the settings below that only the file has come through
                        // unchanged.
                        EXPECT_EQ(c.network.interstitialStartLevel, 5);
                        EXPECT_EQ(c.network.interstitial.fill, AdFill::Mixed);
                        EXPECT_TRUE(c.viewer.click);
                        EXPECT_FLOAT_EQ(c.network.banner.loadSeconds, 0.25f);
                        // Variables merge name by name: the command line's lives=9 replaces the
                        // file's 2, and title stays although the command line gives other
                        // variables.
                        EXPECT_EQ(c.network.remoteVariables,
                                  (std::map<std::string, std::string>{{"lives", "9"}, {"title", "x"}}));
                    }},
        OptionsCase{"ConsentGivenCompletesTheFlow",
                    {"--consent", "applies", "--consent-given", "ads"},
                    std::nullopt,
                    [](const AdsConfig& c) {
                        EXPECT_EQ(c.network.consentStatus, ConsentStatus::Applies);
                        // Naming a consent as given also marks the flow as completed. Only the
                        // named one is granted, so analytics stays off.
                        EXPECT_TRUE(c.network.consentFlowCompleted);
                        EXPECT_TRUE(c.network.adConsentGranted);
                        EXPECT_FALSE(c.network.analyticsConsentGranted);
                    }},
        OptionsCase{
            "BadValueInTheFile", {}, R"({"ads": "sometimes"})", nullptr, "\"sometimes\" is not a valid ads"},
        OptionsCase{"UnknownSettingInTheFile", {}, R"({"ad": "fill"})", nullptr, "unknown setting \"ad\""},
        OptionsCase{"NegativeDelayInTheFile", {}, R"({"ads-duration": -2})", nullptr, "ads-duration"},
        OptionsCase{"BrokenFile", {}, "{\"ads\": ", nullptr, "not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsCommandLine, RefusesBadValuesWhileParsing) {
    // The option comes first in each list because the error is searched for args[0], the name the
    // player must be told.
    for (std::vector<std::string> args : {std::vector<std::string>{"--ads", "sometimes"},
                                          std::vector<std::string>{"--ads-init-delay", "soon"},
                                          std::vector<std::string>{"--remote-var", "novalue"}}) {
        AdsOptions options;
        Pegloom::Status parsed = ParseOptions(args, [&](CliCommand& root) { AddAdsOptions(root, options); });
        EXPECT_FALSE(parsed) << args[0];
        EXPECT_NE(parsed.error().find(args[0]), std::string::npos) << parsed.error();
    }
}

}  // namespace
