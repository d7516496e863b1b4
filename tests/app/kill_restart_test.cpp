#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "profile/device_profile_provider.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

using Pegloom::Profile::DeviceProfileProvider;
using Pegloom::Profile::PlayerProfile;

namespace {

// Cycles of the kill test: a few dozen here; `make soak-faults` asks for many more.
int Cycles() {
    const char* asked = std::getenv("PEGLOOM_KILL_CYCLES");
    return asked ? std::atoi(asked) : 24;
}

std::optional<PlayerProfile> OnDisk(const LoomTest::TempFolder& data, std::string& problem) {
    PlayerProfile profile;
    std::string error;
    switch (DeviceProfileProvider::ReadProfileFile(data / "pegloom.profile", profile, error)) {
        case Pegloom::Files::ReadStatus::Ok:
            return profile;
        case Pegloom::Files::ReadStatus::Missing:
            return std::nullopt;
        default:
            problem = error;
            return std::nullopt;
    }
}

// What `later` lost of `earlier`: levels, plays, decor and rewards only ever grow.
std::string Lost(const PlayerProfile& earlier, const PlayerProfile& later) {
    std::ostringstream lost;
    for (const auto& result : earlier.LevelResults()) {
        const auto* now = later.GetLevelResult(result.LevelName());
        if (!now)
            lost << " level " << result.LevelName();
        else if (now->PlayCount() < result.PlayCount())
            lost << " plays of " << result.LevelName();
    }
    for (const std::string& decor : earlier.Decor())
        if (!later.HasDecor(decor)) lost << " decor " << decor;
    for (const std::string& reward : earlier.Rewards())
        if (!later.HasReward(reward)) lost << " reward " << reward;
    return lost.str();
}

// The headless game is killed at random moments and started again on the same data folder, over and
// over: every start reads the profile the kill left (never moved aside, never a new one), and it never
// holds less than the one on disk before. (A save still being written when the kill came may be lost: the
// file on disk is the last one whose write had finished.)
TEST(KilledAndRestarted, TheProfileAlwaysLoadsAndNeverGoesBack) {
    LoomTest::TempFolder data;
    std::mt19937 rng(2024);
    const int cycles = Cycles();
    int grew = 0, killed = 0;
    std::optional<PlayerProfile> before;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        // A quarter of the kills come at any moment from the start (loading, the first screens), a quarter
        // in the middle of random input; the rest while the level after one or two finished ones is going
        // on, whatever this machine's speed.
        LoomTest::ChildSettings settings;
        std::vector<std::string> args = {"--headless", "--seed", std::to_string(cycle), "--data-dir",
                                         data.Path()};
        auto within = [&](int ms) {
            return std::chrono::milliseconds(std::uniform_int_distribution<int>(0, ms)(rng));
        };
        if (cycle % 4 < 2) {
            settings.killAfter = within(1500);
        } else {
            settings.killAfter = within(400);
            settings.killAfterText = "\nlevel ";
            settings.killAfterCount = std::uniform_int_distribution<int>(1, 2)(rng);
        }
        if (cycle % 4 == 1) {
            args.insert(args.end(), {"--monkey", "1000000"});
        } else {
            args.insert(args.end(), {"--levels", "1000"});
        }
        LoomTest::ChildOutcome run = LoomTest::RunPegloomProcess(args, settings);
        ASSERT_TRUE(run.killed || run.status == 0) << "status " << run.status << "\n" << run.err << run.out;
        killed += run.killed;
        EXPECT_EQ(run.err.find("cannot be read"), std::string::npos) << run.err;
        std::string problem;
        std::optional<PlayerProfile> after = OnDisk(data, problem);
        ASSERT_TRUE(problem.empty()) << problem;
        EXPECT_FALSE(data.Has("pegloom.profile.unreadable"));
        if (before) {
            ASSERT_TRUE(after) << "the profile is gone";
            EXPECT_EQ(Lost(*before, *after), "");
            grew += after->LevelResults().size() > before->LevelResults().size();
        }
        if (after) before = std::move(after);
        // A long run says how far it is, so a stopped one shows where it stood.
        if (cycles > 100 && (cycle + 1) % 50 == 0)
            std::cout << "kill cycle " << cycle + 1 << " of " << cycles << ": " << killed << " killed, "
                      << grew << " grew" << std::endl;
        // Every level played, the game offers replays: a new player, so that levels are won again.
        if (run.out.find("(replayed)") != std::string::npos) {
            std::filesystem::remove(data / "pegloom.profile");
            before.reset();
        }
    }
    EXPECT_GT(killed, cycles / 2) << "most runs are killed while they play";
    EXPECT_GT(grew, 0) << "some runs finish a level before the kill";
}

}  // namespace
