/*
 * Runs play-stage and the help screens as commands and looks for expected phrases in their output.
 * The play-stage tests pair a fresh data folder with the content folder of the source tree, so
 * they depend on the shipped levels keeping their stages and bead counts. Running out of frames is
 * a normal end with status 0, while bad arguments give a nonzero status and a reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

const std::string kSource = PEGLOOM_SOURCE_DIR;

// The picture is asked for as "strawberry" and reported as "Strawberry", so the lookup must accept
// the lower-case name.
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
    // Each row is put after play-stage, and its reason must appear on the error stream. Heart has
    // one stage, so 0 is its only index and 3 is refused, while -1 is refused as no index at all.
    // The folder under /proc cannot be created even by root. For -3 only the option's name is
    // checked, not the wording.
    const Case cases[] = {
        {{"NoSuchPicture"}, "no level named \"NoSuchPicture\""},
        {{"SleepyCat", "0"}, "stage 0 of SleepyCat is skipped in play"},
        {{"Heart", "3"}, "Heart has no stage 3 (it has 1)"},
        {{"Heart", "-1"}, "STAGE: a stage index: 0 or more"},
        {{"Heart", "--shots", "/proc/no/such/folder"}, "--shots: cannot create /proc/no/such/folder"},
        {{"Heart", "--mistakes", "1.5"}, "--mistakes: Value 1.5 not in range"},
        {{"Heart", "--mistakes", "-3"}, "--mistakes"},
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

// Every command and its subcommands show in the help they belong to.
TEST(CommandLineHelp, ListsEveryCommand) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> listed;
    };
    // Names are looked for anywhere in the help text, so their order and descriptions may change
    // freely.
    const Case cases[] = {
        {{"--help"}, {"play-stage", "content", "profile", "demo"}},
        {{"demo", "--help"}, {"test-scene", "camera-blend"}},
        {{"profile", "--help"}, {"dump", "reset-debug"}},
    };
    for (const Case& c : cases) {
        LoomTest::CommandOutcome r = LoomTest::RunPegloom(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        for (const std::string& name : c.listed)
            EXPECT_NE(r.out.find(name), std::string::npos) << name << "\n" << r.out;
    }
}

// A stage stopped before its end counts the beads it placed.
TEST(PlayStageCommand, AStageStoppedEarlyCountsWhatWasPlaced) {
    LoomTest::TempFolder data;
    LoomTest::CommandOutcome r =
        LoomTest::RunPegloom({"--headless", "--frames", "400", "--data-dir", data.Path(), "play-stage",
                              "Heart", "--mistakes", "0", "--content", kSource + "/content"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("unfinished after 400 frames"), std::string::npos) << r.out;
    // The "; " in front matters: without it a correct "10 beads placed" would match too, as it
    // contains "0 beads placed".
    EXPECT_EQ(r.out.find("; 0 beads placed"), std::string::npos) << r.out;
}

}  // namespace
