#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "profile/device_profile_provider.h"
#include "support/game_world.h"
#include "support/profile_on_disk.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

// One headless autoplay run of the whole game as `pegloom` runs it, on a data folder of its own.
struct AutoplayRun {
    LoomTest::TempFolder data;
    LoomTest::CommandOutcome outcome{};

    AutoplayRun() = default;
    AutoplayRun(std::vector<std::string> args, int levels) { Play(std::move(args), levels); }

    void Play(std::vector<std::string> args, int levels) {
        for (std::string a : {"--headless", "--data-dir", data.Path().c_str(), "--autoplay"})
            args.push_back(a);
        args.push_back(std::to_string(levels));
        outcome = LoomTest::RunPegloom(args);
    }

    std::vector<std::string> LevelLines() const {
        std::vector<std::string> lines;
        std::istringstream in(outcome.out);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("level ", 0) == 0) lines.push_back(line);
        return lines;
    }
    Pegloom::Profile::PlayerProfile Profile() const { return LoomTest::ProfileOnDisk(data); }
};

struct Case {
    const char* seed;
    const char* ads;
    const char* mistakes;
    bool keys = false;  // places and undoes with the stage's keyboard shortcuts

    std::vector<std::string> Args() const {
        std::vector<std::string> args = {"--seed", seed, "--ads", ads, "--mistakes", mistakes};
        if (keys) args.push_back("--keys");
        return args;
    }
};

class WholeGame : public ::testing::TestWithParam<Case> {};

// Whatever the adverts do and however clumsy the player, the game goes round level after level, the run's
// own checks hold (coins, and the profile on disk against the game's after every level), the summary's
// coins are the file's, and a seed plays the same game again.
TEST_P(WholeGame, GoesRoundWithItsChecksHoldingAndReplaysFromItsSeed) {
    const Case& c = GetParam();
    constexpr int kLevels = 3;
    AutoplayRun first(c.Args(), kLevels);
    ASSERT_EQ(first.outcome.status, 0) << first.outcome.err << first.outcome.out;
    std::vector<std::string> lines = first.LevelLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLevels)) << first.outcome.out;
    Pegloom::Profile::PlayerProfile profile = first.Profile();
    std::string coins = ", " + std::to_string(profile.CoinsCount()) + " coins in the profile";
    // Each level played is in the file as often as it was played, bonus levels too.
    std::map<std::string, int> played;
    for (const std::string& line : lines) {
        std::size_t from = line.find(": ") + 2;
        ++played[line.substr(from, line.find_first_of(" ,", from) - from)];
    }
    for (const auto& [name, times] : played) {
        const Pegloom::Profile::LevelResult* result = profile.GetLevelResult(name);
        ASSERT_NE(result, nullptr) << name;
        EXPECT_EQ(result->PlayCount(), times) << name;
    }
    EXPECT_EQ(profile.LevelResults().size(), played.size());
    EXPECT_NE(first.outcome.out.find(std::to_string(kLevels) + " levels completed"), std::string::npos);
    EXPECT_NE(first.outcome.out.find(coins, first.outcome.out.find("levels completed")), std::string::npos)
        << first.outcome.out;
    // With no video ever loaded nothing is doubled and nothing offered for one.
    if (std::string(c.ads) == "nofill")
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("x2"), std::string::npos) << line;
            EXPECT_EQ(line.find("reward offer"), std::string::npos) << line;
        }

    AutoplayRun again(c.Args(), kLevels);
    ASSERT_EQ(again.outcome.status, 0) << again.outcome.err;
    EXPECT_EQ(again.outcome.out, first.outcome.out);
}

INSTANTIATE_TEST_SUITE_P(SeedsAdvertsAndMistakes, WholeGame,
                         ::testing::Values(Case{"1", "fill", "0"}, Case{"2", "nofill", "0.1"},
                                           Case{"3", "mixed", "0.3"}, Case{"4", "mixed", "0"},
                                           Case{"5", "fill", "0.5"}, Case{"6", "nofill", "1"},
                                           Case{"7", "mixed", "0.2", true}),
                         [](const auto& info) {
                             return std::string("seed") + info.param.seed + "_" + info.param.ads +
                                    (info.param.keys ? "_keys" : "");
                         });

// Once every regular level is completed the level selection offers the least played one again: the run
// goes on with replays, and the file counts each replay.
TEST(WholeGameReplays, PastTheLastLevelTheLeastPlayedComesAgain) {
    AutoplayRun run;
    Pegloom::Levels::LevelContent content = LoomTest::ShippedContent();
    std::vector<std::string> regular;
    for (const auto& level : content.RegularLevels()) regular.push_back(level->LevelName());
    {
        Pegloom::Profile::DeviceProfileProvider everyLevelPlayed(run.data.Path());
        for (const std::string& name : regular)
            everyLevelPlayed.SaveLevelResult(Pegloom::Profile::LevelResult(name));
    }
    run.Play({"--seed", "3", "--ads", "nofill", "--mistakes", "0"}, 2);
    ASSERT_EQ(run.outcome.status, 0) << run.outcome.err << run.outcome.out;
    std::vector<std::string> lines = run.LevelLines();
    ASSERT_EQ(lines.size(), 2u) << run.outcome.out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind("level " + std::to_string(i + 1) + ": " + regular[i] + " (replayed), ", 0),
                  0u)
            << lines[i];
    Pegloom::Profile::PlayerProfile profile = run.Profile();
    for (std::size_t i = 0; i < regular.size(); ++i) {
        const Pegloom::Profile::LevelResult* result = profile.GetLevelResult(regular[i]);
        ASSERT_NE(result, nullptr) << regular[i];
        EXPECT_EQ(result->PlayCount(), i < 2 ? 2 : 1) << regular[i];
    }
}

}  // namespace
