#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "profile/device_profile_provider.h"
#include "support/profile_on_disk.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

// Headless, the game is the demo: it says so first, then the autopilot plays the levels asked for through
// the whole flow, a line each, and a summary whose coins are the ones in the profile file.
TEST(GameCommand, HeadlessTheAutopilotPlaysTheLevelsAskedFor) {
    LoomTest::TempFolder data;
    LoomTest::CommandOutcome r =
        LoomTest::RunPegloom({"--headless", "--data-dir", data.Path(), "--levels", "2"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_EQ(r.out.rfind("pegloom: the headless demo", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("DISPLAY"), std::string::npos) << "how to play in a window\n" << r.out;
    EXPECT_NE(r.out.find("\nlevel 1: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nlevel 2: "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\nlevel 3: "), std::string::npos) << r.out;
    std::size_t summary = r.out.find("2 levels completed");
    ASSERT_NE(summary, std::string::npos) << r.out;

    Pegloom::Profile::PlayerProfile profile = LoomTest::ProfileOnDisk(data);
    EXPECT_NE(r.out.find(", " + std::to_string(profile.CoinsCount()) + " coins in the profile", summary),
              std::string::npos)
        << r.out;
}

// The screenshot is a picture of the level selection once it is in place, and nothing is played for it.
TEST(GameCommand, HeadlessScreenshotIsWrittenOnceTheLevelSelectionHasSettled) {
    LoomTest::TempFolder data;
    std::string shot = data / "first.png";
    LoomTest::CommandOutcome r =
        LoomTest::RunPegloom({"--headless", "--data-dir", data.Path(), "--screenshot", shot});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    std::ifstream in(shot, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_EQ(r.out.find("level 1: "), std::string::npos) << r.out;
}

// Values the autoplay cannot run with are refused before anything starts, naming the option.
TEST(GameCommand, RefusesAutoplayValuesOutOfReach) {
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    const Case cases[] = {
        {{"--ads", "sometimes"}, "--ads"},       {{"--autoplay", "0"}, "--autoplay"},
        {{"--autoplay", "1001"}, "--autoplay"},  {{"--levels", "-3"}, "--levels"},
        {{"--mistakes", "1.5"}, "--mistakes"},   {{"--mistakes", "-0.1"}, "--mistakes"},
        {{"--mistakes", "often"}, "--mistakes"},
    };
    for (const Case& c : cases) {
        LoomTest::TempFolder data;
        std::vector<std::string> args = {"--headless", "--data-dir", data.Path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        LoomTest::CommandOutcome r = LoomTest::RunPegloom(args);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("level 1: "), std::string::npos) << r.out;
        EXPECT_FALSE(data.Has("pegloom.profile"));
    }
}

// While another run holds the data folder the game plays without saving and says so once: the check after
// each level accepts the file that run wrote, which must still decode, and the autoplay goes on.
TEST(GameCommand, PlaysOnWhileTheDataFolderIsHeldByAnotherRun) {
    LoomTest::TempFolder data;
    Pegloom::Profile::DeviceProfileProvider holder(data.Path());
    holder.SetCoinsCount(7);
    holder.Flush();
    LoomTest::CommandOutcome r =
        LoomTest::RunPegloom({"--headless", "--data-dir", data.Path(), "--autoplay", "2", "--ads", "nofill"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\nlevel 2: "), std::string::npos) << r.out;
    const std::string notice = "another run of the game is using this data folder; playing without saving";
    std::size_t said = r.err.find(notice);
    ASSERT_NE(said, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(notice, said + 1), std::string::npos) << "said once\n" << r.err;
    EXPECT_EQ(holder.CoinsCount(), 7);
}

// A picture of each screen visit, named by level and screen, and of each stage half placed; drawing them
// changes nothing the game does.
TEST(GameCommand, AutoplayScreenshotsNameTheLevelAndTheScreen) {
    LoomTest::TempFolder data, plain;
    std::string shots = data / "shots";
    LoomTest::CommandOutcome r = LoomTest::RunPegloom({"--headless", "--data-dir", data.Path(), "--autoplay",
                                                       "1", "--ads", "nofill", "--screenshots", shots});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    for (const char* name : {"level001-level-selection", "level001-beads-screen", "level001-stage1-placing",
                             "level001-stage1-ironing", "level001-assembly", "level001-win-screen"})
        EXPECT_TRUE(std::filesystem::exists(shots + "/" + name + ".png")) << name << "\n" << r.err;
    LoomTest::CommandOutcome undrawn = LoomTest::RunPegloom(
        {"--headless", "--data-dir", plain.Path(), "--autoplay", "1", "--ads", "nofill"});
    EXPECT_EQ(undrawn.out, r.out);
}

}  // namespace
