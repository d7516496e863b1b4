#include <gtest/gtest.h>

#include <string>

#include "support/profile_on_disk.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

// Random presses, drags and keys over the whole game for a while, a few seeds: the run goes all its
// frames (no crash, and never the quit key), taps buttons as well as anywhere, and the profile on disk
// decodes at every check and once the game has closed.
TEST(MonkeyCommand, RandomInputNeverBreaksTheGameNorItsProfile) {
    for (const char* seed : {"1", "2", "3"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        LoomTest::TempFolder data;
        LoomTest::CommandOutcome r = LoomTest::RunPegloom(
            {"--headless", "--monkey", "20000", "--seed", seed, "--data-dir", data.Path()});
        ASSERT_EQ(r.status, 0) << r.err << r.out;
        EXPECT_EQ(r.out.rfind("monkey: 20000 frames", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("decoded at all 3 checks"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("(0 on buttons)"), std::string::npos) << r.out;
        EXPECT_EQ(r.err.find("cannot"), std::string::npos) << r.err;
        if (!data.Has("pegloom.profile")) continue;
        LoomTest::ProfileOnDisk(data);  // fails the test if it does not decode
    }
}

TEST(MonkeyCommand, RefusesTheDebugProfile) {
    LoomTest::TempFolder data;
    LoomTest::CommandOutcome r =
        LoomTest::RunPegloom({"--headless", "--dev", "--monkey", "10", "--data-dir", data.Path()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("pegloom: --monkey"), std::string::npos) << r.err;
}

}  // namespace
