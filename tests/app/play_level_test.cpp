/*
 * Runs the play-level command headless through RunPegloom and judges it by exit status, its two
 * output streams and the files it leaves. The data folder is the only state that passes from one
 * run to the next, so a second run on the same folder shows what the first one stored. A refused
 * level is expected to give a nonzero status and a reason on the error stream.
 */
#include <gtest/gtest.h>

#include <string>

#include "profile/scriptable_debug_profile_provider.h"
#include "support/profile_on_disk.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

// A whole level played headless by the autopilot: its result and its coins are in the data folder's
// profile after the run, and the next run starts from them.
TEST(PlayLevelCommand, PlaysThroughTheAssemblyOnTheProfileOfTheDataFolder) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "development mode" : "device");
        // A new folder for each mode, so the profile file of one mode cannot be lying there when
        // the other mode checks that it is absent.
        LoomTest::TempFolder data;
        std::vector<std::string> args{"--headless", "--data-dir", data.Path(), "play-level", "Strawberry"};
        if (dev) args.insert(args.begin(), "--dev");
        LoomTest::CommandOutcome first = LoomTest::RunPegloom(args);
        ASSERT_EQ(first.status, 0) << first.err;
        EXPECT_NE(first.out.find("Strawberry: in its collection"), std::string::npos) << first.out;
        EXPECT_TRUE(data.Has(dev ? "debug_profile.json" : "pegloom.profile"));
        EXPECT_FALSE(data.Has(dev ? "pegloom.profile" : "debug_profile.json"));
        LoomTest::CommandOutcome second = LoomTest::RunPegloom(args);
        ASSERT_EQ(second.status, 0) << second.err;
        // Playing one picture twice must update its record, not add another: the count of
        // completed levels stays 1 while the stored play count below becomes 2.
        EXPECT_NE(second.out.find("1 levels completed"), std::string::npos) << "one record, played twice\n"
                                                                            << second.out;
        if (!dev) {
            Pegloom::Profile::PlayerProfile profile = LoomTest::ProfileOnDisk(data);
            ASSERT_NE(profile.GetLevelResult("Strawberry"), nullptr);
            EXPECT_EQ(profile.GetLevelResult("Strawberry")->PlayCount(), 2);
            EXPECT_GT(profile.CoinsCount(), 0);
        }
    }
}

TEST(PlayLevelCommand, RefusesALevelItDoesNotKnow) {
    LoomTest::TempFolder data;
    LoomTest::CommandOutcome r =
        LoomTest::RunPegloom({"--headless", "--data-dir", data.Path(), "play-level", "NoSuchPicture"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("no level named \"NoSuchPicture\""), std::string::npos) << r.err;
}

}  // namespace
