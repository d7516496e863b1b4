#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

const std::string kSource = PEGLOOM_SOURCE_DIR;

TEST(PlayStageCommand, RunsAStageHeadlessForTheFramesAsked) {
    LoomTest::TempFolder data;
    LoomTest::CommandOutcome r =
        LoomTest::RunPegloom({"--headless", "--size", "54x96", "--frames", "40", "--data-dir", data.Path(),
                              "play-stage", "strawberry", "--content", kSource + "/content"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Strawberry stage 0: unfinished after 40 frames"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("Strawberry stage 0, 28 beads, then ironing"), std::string::npos) << r.err;
}

TEST(PlayStageCommand, RefusesWhatItCannotPlayWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const Case cases[] = {
        {{"NoSuchPicture"}, "no level named \"NoSuchPicture\""},
        {{"SleepyCat", "0"}, "stage 0 of SleepyCat is skipped in play"},
        {{"Heart", "3"}, "Heart has no stage 3 (it has 1)"},
    };
    for (const Case& c : cases) {
        LoomTest::TempFolder data;
        std::vector<std::string> args{"--headless", "--data-dir", data.Path(), "play-stage"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--content", kSource + "/content"});
        LoomTest::CommandOutcome r = LoomTest::RunPegloom(args);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

}  // namespace
