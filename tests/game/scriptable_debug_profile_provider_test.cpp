/*
 * Checks a profile provider that keeps its data as hand-editable JSON in a folder. The tests
 * change the profile through the provider, call Flush or let the provider go out of scope so that
 * the file is written, and then look at the folder or open a second provider on it. Profiles are
 * compared as whole snapshots, so a member lost on the way to disk and back shows up as a
 * difference. Captured log lines tell a quiet success from a reported fault.
 */
#include "profile/scriptable_debug_profile_provider.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "profile/device_profile_provider.h"
#include "support/profile_snapshot.h"
#include "support/temp_folder.h"

using namespace Pegloom::Profile;
using LoomTest::ProfileSnapshot;

namespace {

const std::string kJson = "debug_profile.json";
// The name an unreadable file gets when it is moved aside: the JSON file's own name with a suffix.
const std::string kAside = "debug_profile.json.unreadable";
const std::string kLock = "pegloom.lock";

class DebugProfileTest : public ::testing::Test {
protected:
    LoomTest::TempFolder folder;
    Loom::LogCapture log;
};

TEST_F(DebugProfileTest, CoinChangesRaiseTheAssetsEventAndLeaveNoProfileFile) {
    ScriptableDebugProfileProvider debug(folder.Path());
    std::vector<int> told;
    debug.SubscribeCoinsChanged([&](int coins) { told.push_back(coins); });
    debug.SetCoinsCount(30);
    debug.SetCoinsCount(30);
    // Setting 30 twice tells the subscriber twice; the event follows each set call, not a
    // difference in value.
    EXPECT_EQ(told, (std::vector<int>{30, 30}));
    debug.Flush();
    // The listing is compared whole, so an additional file of any name would fail here too.
    EXPECT_EQ(folder.List(), (std::vector<std::string>{kJson, kLock}));
}

TEST_F(DebugProfileTest, ResetGivesANewProfileAndKeepsSubscribersWithoutTellingThem) {
    ScriptableDebugProfileProvider debug(folder.Path());
    LoomTest::FillRichProfile(debug);
    int told = 0;
    debug.SubscribeCoinsChanged([&](int) { ++told; });
    debug.ResetProfile();
    debug.Flush();
    EXPECT_EQ(ProfileSnapshot::Of(debug), ProfileSnapshot::Of(PlayerProfile{}));
    // The rich profile was filled in before the subscription, so a count above 0 could come only
    // from the reset.
    EXPECT_EQ(told, 0);
    // Opens a second provider on the folder while the first still lives, so it sees what is on
    // disk and not what the first holds in memory.
    EXPECT_EQ(ProfileSnapshot::Of(ScriptableDebugProfileProvider(folder.Path())),
              ProfileSnapshot::Of(PlayerProfile{}))
        << "the reset is written";
    debug.SetCoinsCount(3);
    EXPECT_EQ(told, 1);
}

TEST_F(DebugProfileTest, ChangesAreWrittenAndReadByTheNextRun) {
    ProfileSnapshot written;
    {
        ScriptableDebugProfileProvider debug(folder.Path());
        LoomTest::FillRichProfile(debug);
        // Taken before the scope ends. Flush is not called here, so the provider's destructor has
        // to finish the pending write before the next provider reads the file.
        written = ProfileSnapshot::Of(debug);
    }
    EXPECT_EQ(ProfileSnapshot::Of(ScriptableDebugProfileProvider(folder.Path())), written);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DebugProfileTest, AHandEditIsReadAndWhatItLeavesOutKeepsItsDefault) {
    folder.Write(kJson, std::string(R"({
        "_coinsCount": 500,
        "_levelResults": [{"_levelName": "Apple", "_playCount": 3,
                           "_wrongStagesColors": [{"_wrongBeadColors": [{"Row": 1, "Column": 2}]}]}],
        "_decorList": ["Lamp"]
    })"));
    ScriptableDebugProfileProvider debug(folder.Path());
    ProfileSnapshot expected = ProfileSnapshot::Of(PlayerProfile{});
    expected.coins = 500;
    // The edit gives Row 1 and Column 2 and leaves out the bead's third member, which therefore
    // keeps its default of 0.
    expected.levels = {{"Apple", 3, {{{1, 2, 0}}}}};
    expected.decor = {"Lamp"};
    EXPECT_EQ(ProfileSnapshot::Of(debug), expected);
    EXPECT_TRUE(log.Lines().empty());
}

struct BadEdit {
    const char* name;
    const char* json;
    const char* reason;  // part of the logged reason
};

// Found by GoogleTest through the argument's type; a failing case is printed by its name instead
// of as raw bytes.
void PrintTo(const BadEdit& e, std::ostream* os) {
    *os << e.name;
}

class BadHandEdit : public DebugProfileTest, public ::testing::WithParamInterface<BadEdit> {};

TEST_P(BadHandEdit, IsMovedAsideAndANewProfileIsUsed) {
    folder.Write(kJson, std::string(GetParam().json));
    ScriptableDebugProfileProvider debug(folder.Path());
    EXPECT_EQ(ProfileSnapshot::Of(debug), ProfileSnapshot::Of(PlayerProfile{}));
    // The unreadable file is renamed and no new one takes its place yet. Only the change to the
    // sound setting further down brings the JSON file back.
    EXPECT_EQ(folder.List(), (std::vector<std::string>{kAside, kLock}));
    // The bytes must match the edit exactly, without the terminating null that strlen leaves out,
    // so the person who made the edit can recover it.
    EXPECT_EQ(folder.Read(kAside),
              std::vector<std::uint8_t>(GetParam().json, GetParam().json + strlen(GetParam().json)));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(GetParam().reason), std::string::npos) << log.Lines()[0];
    debug.SetSoundOn(false);
    debug.Flush();
    EXPECT_TRUE(folder.Has(kJson));
}

// The names become test name suffixes, which GoogleTest limits to letters, digits and underscores.
// Reasons carry the path to the fault with indexes from 0, so the second level result is
// _levelResults[1]. The value 3000000000 is refused as a whole number because it exceeds
// 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    DebugProfile, BadHandEdit,
    ::testing::Values(
        BadEdit{"NotJson", "{\"_coinsCount\": 5,}", "parse error"},
        BadEdit{"NotAnObject", "[1, 2]", "the profile: expected an object"},
        BadEdit{"WrongType", R"({"_soundOn": "yes"})", "_soundOn: expected true or false"},
        BadEdit{"OutOfRange", R"({"_coinsCount": 3000000000})", "_coinsCount: expected a whole number"},
        BadEdit{"Fraction", R"({"_coinsCount": 2.5})", "_coinsCount: expected a whole number"},
        BadEdit{"UnknownKey", R"({"_coins": 5})", "_coins: is not a member of the profile"},
        BadEdit{
            "DeepFault",
            R"({"_levelResults": [{"_levelName": "A"}, {"_wrongStagesColors": [{"_wrongBeadColors": [{"Row": null}]}]}]})",
            "_levelResults[1]._wrongStagesColors[0]._wrongBeadColors[0].Row: expected a whole number"},
        BadEdit{"StringListHoldsANumber", R"({"_decorList": ["Lamp", 4]})",
                "_decorList[1]: expected a string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebugProfileTest, FailedWritesAreLoggedOnceAndTheNextChangeTriesAgain) {
    const std::string data = folder / "data";  // not there yet: every write fails
    ScriptableDebugProfileProvider debug(data);
    debug.SetCoinsCount(5);
    debug.AddDecor("Lamp");
    debug.Flush();
    EXPECT_TRUE(debug.WriteFailing());
    // Two changes and a flush have failed by now, yet one line is logged: repeats of a continuing
    // failure stay quiet.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("debug profile: cannot save " + debug.Path()), std::string::npos)
        << log.Lines()[0];
    EXPECT_EQ(debug.CoinsCount(), 5);

    std::filesystem::create_directory(data);
    debug.SetSoundOn(false);
    debug.Flush();
    EXPECT_FALSE(debug.WriteFailing());
    // The write that succeeds again adds one line of its own to the earlier failure line.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(ProfileSnapshot::Of(ScriptableDebugProfileProvider(data)), ProfileSnapshot::Of(debug));
}

TEST_F(DebugProfileTest, NeverTouchesTheProfileFile) {
    const std::vector<std::uint8_t> device = {9, 9, 9};
    // Three arbitrary bytes stand where the device profile lives; they must come through a fill, a
    // reset and a flush unchanged.
    folder.Write(std::string(DeviceProfileProvider::kFileName), device);
    ScriptableDebugProfileProvider debug(folder.Path());
    LoomTest::FillRichProfile(debug);
    debug.ResetProfile();
    debug.Flush();
    EXPECT_EQ(folder.Read(std::string(DeviceProfileProvider::kFileName)), device);
    EXPECT_EQ(folder.List(), (std::vector<std::string>{kJson, kLock, "pegloom.profile"}));
}

}  // namespace
