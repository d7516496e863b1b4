#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "profile/device_profile_provider.h"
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

    Pegloom::Profile::PlayerProfile profile;
    std::string error;
    ASSERT_EQ(
        Pegloom::Profile::DeviceProfileProvider::ReadProfileFile(data / "pegloom.profile", profile, error),
        Pegloom::Files::ReadStatus::Ok)
        << error;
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

}  // namespace
