/*
 * Checks the two profile commands against files made by the profile providers, against stored
 * fixtures and against deliberately broken input. The dump tests parse the printed text back as
 * JSON, so they compare members and values and not the layout. The reset test sets up the debug
 * profile through its provider, runs the command and opens the folder again with a new provider to
 * see what is really on disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/content/json.h"
#include "profile/device_profile_provider.h"
#include "profile/scriptable_debug_profile_provider.h"
#include "support/nrbf_support.h"
#include "support/profile_snapshot.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

const std::string kFixtures = std::string(PEGLOOM_SOURCE_DIR) + "/tests/fixtures/nrbf/";

// OrderedJson keeps members in the order they were parsed, so comparing this list checks the order
// of the output as well as the names.
std::vector<std::string> Keys(const Loom::OrderedJson& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

TEST(ProfileDumpCommand, PrintsOneObjectKeyedByTheStoredMemberNames) {
    LoomTest::TempFolder folder;
    {
        // The inner block destroys this provider before the command runs, so the dump works from
        // the file alone and not beside a live provider.
        Pegloom::Profile::DeviceProfileProvider p(folder.Path());
        LoomTest::FillRichProfile(p);
    }
    LoomTest::CommandOutcome r = LoomTest::RunPegloom({"profile", "dump", folder / "pegloom.profile"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    Loom::OrderedJson dump = Loom::OrderedJson::parse(r.out);
    EXPECT_EQ(Keys(dump),
              (std::vector<std::string>{"_coinsCount", "_levelResults", "_decorList", "_rewardList",
                                        "_soundOn", "_vibroOn", "_canBuyDecorForReward"}));
    EXPECT_EQ(dump["_coinsCount"], -17);
    EXPECT_EQ(dump["_soundOn"], false);
    // "Lamp" stands in the list twice: the dump must keep duplicates and their order, not treat
    // the list as a set.
    EXPECT_EQ(dump["_decorList"], Loom::OrderedJson::parse(R"(["Lamp", "Rug", "Lamp"])"));
    const auto& mushroom = dump["_levelResults"][0];
    EXPECT_EQ(Keys(mushroom),
              (std::vector<std::string>{"_levelName", "_playCount", "_wrongStagesColors", "_coinsCount"}));
    EXPECT_EQ(mushroom["_playCount"], 2);
    EXPECT_EQ(
        mushroom["_wrongStagesColors"][0],
        Loom::OrderedJson::parse(R"({"_wrongBeadColors": [{"Row": 3, "Column": 3, "ColorIndex": 3}]})"));
    // Non-ASCII letters and quotes inside a name must survive being escaped by the dump and parsed
    // again here.
    EXPECT_EQ(dump["_levelResults"][1]["_levelName"], "Ünïcödé \"猫\"");
}

TEST(ProfileDumpCommand, ListsHoldOnlyTheEntriesInUse) {
    LoomTest::CommandOutcome r =
        LoomTest::RunPegloom({"profile", "dump", kFixtures + "profile_rich.dat"});  // capacities above counts
    ASSERT_EQ(r.status, 0) << r.err;
    Loom::OrderedJson dump = Loom::OrderedJson::parse(r.out);
    // These sizes are the counts in use. A dump that wrote the whole backing arrays would give
    // longer lists, with unused slots at the end.
    EXPECT_EQ(dump["_decorList"].size(), 3u);
    EXPECT_EQ(dump["_levelResults"].size(), 3u);
    EXPECT_EQ(dump["_levelResults"][1]["_wrongStagesColors"][0]["_wrongBeadColors"].size(), 5u);
}

TEST(ProfileDumpCommand, AFileThatCannotBeReadFailsWithTheReason) {
    LoomTest::TempFolder folder;
    folder.Write("empty", std::string());
    folder.Write("text", std::string("coins: 5\n"));
    // Opening a FIFO for reading normally blocks until a writer comes, and none comes here, so a
    // command that simply opened its argument would hang the test.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);  // refused, never waited on
    struct Case {
        std::string file, reason;
    };
    for (const Case& c :
         {Case{folder / "missing", "no such file"}, Case{folder / "empty", "the stream ends early"},
          Case{folder / "text", "not an MS-NRBF stream"},
          Case{kFixtures + "mixed_records.dat", "not a Pegloom.Profile.PlayerProfile"},
          Case{folder.Path(), "is a folder, not a regular file"},
          Case{folder / "fifo", "is a FIFO, not a regular file"}}) {
        SCOPED_TRACE(c.file);
        LoomTest::CommandOutcome r = LoomTest::RunPegloom({"profile", "dump", c.file});
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(r.out, "");
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // prefix test: the message must open with the command and the file.
        EXPECT_EQ(r.err.rfind("pegloom: profile dump: " + c.file + ": ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        // Exactly one newline means the reason is a single line, with no usage text or second
        // error after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(ProfileDumpCommand, DamagedFilesNeverCrashIt) {
    LoomTest::TempFolder folder;
    const std::vector<std::uint8_t> whole = LoomTest::ReadBytes(kFixtures + "profile_rich.dat");
    // The fixed seed makes the same damage on every run, so the round number printed on a failure
    // is enough to reproduce it.
    std::mt19937 rng(3);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::uint8_t> bytes = whole;
        // The remainder is 0 to 3, so one to four bytes are overwritten. A random byte may equal
        // the old one or land in harmless data, which is why a round may also succeed.
        for (int flips = 1 + static_cast<int>(rng() % 4); flips > 0; --flips)
            bytes[rng() % bytes.size()] = static_cast<std::uint8_t>(rng());
        folder.Write("damaged", bytes);
        LoomTest::CommandOutcome r = LoomTest::RunPegloom({"profile", "dump", folder / "damaged"});
        // Either outcome is fine if it is orderly: well-formed JSON with status 0, or the
        // command's own error message. A crash gives neither.
        if (r.status == 0)
            EXPECT_TRUE(Loom::Json::accept(r.out)) << round;
        else
            EXPECT_NE(r.err.find("pegloom: profile dump: "), std::string::npos) << round;
    }
}

TEST(ProfileResetDebugCommand, ResetsTheDebugProfileOfTheDataFolderOnly) {
    LoomTest::TempFolder folder;
    folder.Write("pegloom.profile", std::string("the player's own"));
    // The folder option is accepted both before the command and after its subcommand, and must
    // mean the same in both places.
    for (auto args : {std::vector<std::string>{"--data-dir", folder.Path(), "profile", "reset-debug"},
                      std::vector<std::string>{"profile", "reset-debug", "--data-dir", folder.Path()}}) {
        // Stored anew in each pass; otherwise the second pass would find a profile that the first
        // had already reset and would prove nothing.
        Pegloom::Profile::ScriptableDebugProfileProvider(folder.Path()).SetCoinsCount(99);
        LoomTest::CommandOutcome r = LoomTest::RunPegloom(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("debug profile reset: " + (folder / "debug_profile.json")), std::string::npos)
            << r.out;
        Pegloom::Profile::ScriptableDebugProfileProvider after(folder.Path());
        EXPECT_EQ(LoomTest::ProfileSnapshot::Of(after),
                  LoomTest::ProfileSnapshot::Of(Pegloom::Profile::PlayerProfile{}));
    }
    const std::string own = "the player's own";
    // The text is not a valid profile, so the comparison of bytes also shows that the command does
    // not replace a player file it could not read.
    EXPECT_EQ(folder.Read("pegloom.profile"), std::vector<std::uint8_t>(own.begin(), own.end()));
}

}  // namespace
