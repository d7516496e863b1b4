/*
 * Checks that a player's profile survives on disk through DeviceProfileProvider, which reads its
 * folder when it is created, answers from memory and saves after changes. A test prepares the
 * folder, lets a provider work on it, settles the save with Flush() or by ending the provider's
 * life, then reads the file with a second provider or the plain Nrbf reader. Profiles are compared
 * as ProfileSnapshot values. Bad input comes from stored files, random bytes or a good graph with
 * one thing changed. The later tests make saving itself fail, through a missing folder, a size
 * limit, permissions and a kill.
 */
#include "profile/device_profile_provider.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "profile/profile_graph_builder.h"
#include "support/as_player.h"
#include "support/nrbf_profile_fixture.h"
#include "support/nrbf_support.h"
#include "support/profile_snapshot.h"
#include "support/temp_folder.h"

using namespace Pegloom::Profile;
namespace Nrbf = Loom::Nrbf;
using LoomTest::ProfileSnapshot;

namespace {

// The names are spelled out here rather than taken from the provider, so a change of file name
// there fails these tests. Expected folder listings give them in alphabetical order, the lock
// first.
const std::string kFile = "pegloom.profile";
const std::string kAside = "pegloom.profile.unreadable";
const std::string kLock = "pegloom.lock";

std::vector<std::uint8_t> Fixture(const std::string& name) {
    return LoomTest::ReadBytes(std::string(PEGLOOM_SOURCE_DIR) + "/tests/fixtures/nrbf/" + name);
}

// A failed write marks the test as failed with the writer's own error but does not stop it; the
// bytes are returned either way.
std::vector<std::uint8_t> Write(const Nrbf::Graph& graph) {
    std::vector<std::uint8_t> bytes;
    Nrbf::Writer writer;
    EXPECT_TRUE(writer.Write(graph, bytes)) << writer.Error();
    return bytes;
}

// The graph the game writes for `profile`, changed by `damage` and written out.
std::vector<std::uint8_t> Damaged(const PlayerProfile& profile,
                                  const std::function<void(Nrbf::Graph&)>& damage) {
    // Starting from a graph the game itself would write leaves the damage as the one reason for
    // the file to be refused. The unqualified builder is the game's; the test support has another
    // of the same name in LoomTest.
    Nrbf::Graph graph;
    ProfileGraphBuilder().Build(profile, graph);
    damage(graph);
    return Write(graph);
}

// The damage cases lean on this content: they need a first level result to take out of its list,
// and exactly two decor items, so that a claimed size of 3 reaches past them.
PlayerProfile Sample() {
    PlayerProfile p;
    p.SetCoinsCount(40);
    p.AddDecor("Lamp");
    p.AddDecor("Rug");
    LevelResult r("Apple");
    r.WrongStagesColors().emplace_back();
    r.WrongStagesColors().back().WrongBeadColors().push_back({1, 2, 3});
    p.SaveLevelResult(std::move(r));
    return p;
}

// The node still belongs to the graph, so a change made through the pointer is in what gets
// written. The root has to be a class node.
Nrbf::ClassNode* Member(const Nrbf::Graph& g, const char* name) {
    return Nrbf::Value::Of(g.Root()).AsClass()->Get(name).AsClass();
}

// A new layout for `node` with another name, the rest as it was.
void Rename(Nrbf::Graph& g, Nrbf::ClassNode* node, std::string name) {
    // The layout is copied and added anew instead of edited in place, because other nodes of the
    // same class may share it and must keep their name.
    Nrbf::ClassLayout layout = *node->layout;
    layout.name = std::move(name);
    node->layout = g.AddLayout(std::move(layout));
}

class DeviceProfileProviderTest : public ::testing::Test {
protected:
    // Fixture members outlive a provider declared in a test body, so the folder is still there
    // when that provider is destroyed.
    LoomTest::TempFolder folder;
    Loom::LogCapture log;

    // What a provider created afresh on the folder reads (beside a live provider, it says it plays
    // without saving: only a failed read counts here).
    ProfileSnapshot Reloaded() {
        // Takes the lines of the second provider, so that they do not count in the fixture's log,
        // where tests expect an exact number.
        Loom::LogCapture quiet;
        DeviceProfileProvider again(folder.Path());
        for (const std::string& line : quiet.Lines())
            EXPECT_EQ(line.find("cannot be"), std::string::npos) << "the file just written: " << line;
        return ProfileSnapshot::Of(again);
    }
};

TEST_F(DeviceProfileProviderTest, FirstStartUsesANewProfileAndTheFirstChangeCreatesTheFile) {
    DeviceProfileProvider p(folder.Path());
    // With no file there, the provider must equal a default profile in everything a snapshot
    // holds.
    EXPECT_EQ(ProfileSnapshot::Of(p), ProfileSnapshot::Of(PlayerProfile{}));
    EXPECT_EQ(p.CoinsCount(), 0);
    EXPECT_TRUE(p.SoundOn() && p.VibroOn());
    EXPECT_EQ(folder.List(), std::vector<std::string>{kLock}) << "nothing but the data folder's lock";
    p.SetSoundOn(false);
    p.Flush();
    EXPECT_EQ(folder.List(), (std::vector<std::string>{kLock, kFile}));
    EXPECT_FALSE(Reloaded().soundOn);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DeviceProfileProviderTest, ReadingNeverTouchesTheFile) {
    // The temporary provider is gone at the end of this statement, so its change is on disk before
    // the next provider reads.
    DeviceProfileProvider(folder.Path()).SetSoundOn(false);
    DeviceProfileProvider p(folder.Path());
    // With the file deleted, a getter that saved would bring it back and show in the listing at
    // the end, and one that went to the disk would find nothing.
    std::filesystem::remove(folder / kFile);
    EXPECT_FALSE(p.SoundOn());
    (void)p.VibroOn(), (void)p.CoinsCount(), (void)p.CanBuyDecorForReward(), (void)p.LevelResults();
    (void)p.Decor(), (void)p.Rewards(), (void)p.GetLevelResult("Apple"), (void)p.HasReward("x");
    (void)p.HasDecor("x");
    // Subscribing and unsubscribing do not change the profile, so they must not cause a save
    // either.
    p.UnsubscribeCoinsChanged(p.SubscribeCoinsChanged([](int) {}));
    // Nothing is waiting to be saved, so the flush must not create the file.
    p.Flush();
    EXPECT_EQ(folder.List(), std::vector<std::string>{kLock});
}

// The change is applied through the interface, so the cases use just what the game can call.
struct Change {
    const char* name;
    std::function<void(IProfileProvider&)> apply;
};

void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from ::testing::Test, so the parameter has to come through the
// interface class.
class EveryChangeSaves : public DeviceProfileProviderTest, public ::testing::WithParamInterface<Change> {};

TEST_P(EveryChangeSaves, AndTheFileReadsBackAsTheProfileInMemory) {
    DeviceProfileProvider p(folder.Path());
    GetParam().apply(p);
    p.Flush();
    ASSERT_TRUE(folder.Has(kFile));
    ProfileSnapshot now = ProfileSnapshot::Of(p);
    // Without this a setter that did nothing could still pass, as an unchanged profile also reads
    // back equal.
    EXPECT_NE(now, ProfileSnapshot::Of(PlayerProfile{}));
    EXPECT_EQ(Reloaded(), now);
}

// The values differ from those of a new profile: sound and vibration start switched on and coins
// start at 0, so the cases switch off and set 250.
INSTANTIATE_TEST_SUITE_P(
    DeviceProfileProvider, EveryChangeSaves,
    ::testing::Values(
        Change{"SoundOn", [](IProfileProvider& p) { p.SetSoundOn(false); }},
        Change{"VibroOn", [](IProfileProvider& p) { p.SetVibroOn(false); }},
        Change{"CoinsCount", [](IProfileProvider& p) { p.SetCoinsCount(250); }},
        Change{"CanBuyDecorForReward", [](IProfileProvider& p) { p.SetCanBuyDecorForReward(true); }},
        Change{"SaveLevelResult", [](IProfileProvider& p) { p.SaveLevelResult(LevelResult("Apple")); }},
        Change{"AddReward", [](IProfileProvider& p) { p.AddReward("Skin_Gold"); }},
        Change{"AddDecor", [](IProfileProvider& p) { p.AddDecor("Lamp"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceProfileProviderTest, CoinSubscribersRunBeforeTheFileIsWritten) {
    DeviceProfileProvider p(folder.Path());
    // Puts a known 10 on disk, so that the subscriber can tell the old file from one already
    // holding 25.
    p.SetCoinsCount(10);
    p.Flush();
    // -1 is not a count the test sets, so it gives away a subscriber that was not called or a file
    // that could not be read.
    int told = -1, inMemory = -1, onDisk = -1;
    p.SubscribeCoinsChanged([&](int coins) {
        told = coins;
        inMemory = p.CoinsCount();
        PlayerProfile file;
        std::string error;
        // The static reader looks at the file without making a second provider inside the
        // callback.
        if (DeviceProfileProvider::ReadProfileFile(folder / kFile, file, error) ==
            Pegloom::Files::ReadStatus::Ok)
            onDisk = file.CoinsCount();
    });
    p.SetCoinsCount(25);
    EXPECT_EQ(told, 25);
    EXPECT_EQ(inMemory, 25);
    // The call that set 25 also ran the subscriber, at which time memory held 25 and the file
    // still 10.
    EXPECT_EQ(onDisk, 10);
    p.Flush();
    EXPECT_EQ(Reloaded().coins, 25);
}

TEST_F(DeviceProfileProviderTest, RichProfileRoundTrips) {
    DeviceProfileProvider p(folder.Path());
    LoomTest::FillRichProfile(p);
    p.Flush();
    ProfileSnapshot written = ProfileSnapshot::Of(p);
    // The snapshot was taken before this second provider existed, so both sides are independent
    // readings.
    EXPECT_EQ(Reloaded(), written);
    // The level completed twice is one record with the second completion's beads.
    ASSERT_EQ(written.levels.size(), 4u);
    EXPECT_EQ(written.levels[0].name, "Mushroom");
    EXPECT_EQ(written.levels[0].playCount, 2);
    // The two stages without wrong beads stay as empty lists, which keeps the number of stages at
    // three.
    EXPECT_EQ(written.levels[0].stages,
              (std::vector<std::vector<ProfileSnapshot::Bead>>{{{3, 3, 3}}, {}, {}}));
}

TEST_F(DeviceProfileProviderTest, LevelCompletedTwiceIsOneStoredRecordWithPlayCountTwo) {
    {
        // The scope ends the provider, so the file is complete before it is read below.
        DeviceProfileProvider p(folder.Path());
        p.SaveLevelResult(LevelResult("Apple"));
        p.SaveLevelResult(LevelResult("Apple"));
    }
    // Looked at with the generic reader, not the profile's own mapping.
    Nrbf::ReadResult read = Nrbf::Reader().Read(folder.Read(kFile));
    ASSERT_TRUE(read.Ok()) << read.error.Describe();
    auto results = Nrbf::GenericList::Read(*Member(*read.graph, "_levelResults"));
    ASSERT_TRUE(results);
    ASSERT_EQ(results->size, 1);
    // Two completions must not give two entries of count 1, nor one entry whose count stayed at 1.
    EXPECT_EQ((*results)[0].AsClass()->Get("_playCount").AsInt32(), 2);
}

TEST_F(DeviceProfileProviderTest, AFileAnEarlierSaveWroteStillReads) {
    // The file has to be in place before the provider is created, as that is when it is read.
    folder.Write(kFile, Fixture("profile_device.dat"));
    PlayerProfile expected;
    LoomTest::FillRichProfile(expected);
    // The expected profile is filled by the same helper as in the round trip, so when
    // FillRichProfile changes, the stored file no longer matches.
    EXPECT_EQ(ProfileSnapshot::Of(DeviceProfileProvider(folder.Path())), ProfileSnapshot::Of(expected));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DeviceProfileProviderTest, MonoWrittenProfileReads) {
    folder.Write(kFile, Fixture("profile_mono.dat"));
    DeviceProfileProvider p(folder.Path());
    ProfileSnapshot expected;
    expected.coins = 4321;
    expected.soundOn = true;
    expected.canBuyDecorForReward = true;
    // Rebuilds the content of the stored file by rule. Level_3, with l = 2, has a play count of 3
    // and stages of 2 and 3 beads; the last bead of its second stage is {2, 1, 2}. Level_1 starts
    // with a stage of no beads.
    for (int l = 0; l < 3; ++l) {
        ProfileSnapshot::Level level{"Level_" + std::to_string(l + 1), l + 1, {}};
        for (int s = 0; s < 2; ++s) {
            level.stages.emplace_back();
            for (int b = 0; b < l + s; ++b) level.stages.back().push_back({b, s, l});
        }
        expected.levels.push_back(level);
    }
    expected.decor = {"Lamp", "Rug"};
    expected.rewards = {"Lamp"};
    EXPECT_EQ(ProfileSnapshot::Of(p), expected);
    EXPECT_TRUE(log.Lines().empty());
}

// What the test support's graph builder writes, read through the provider.
ProfileSnapshot SnapshotOf(const LoomTest::ProfileFixture& f) {
    // Copies field by field without the profile classes, so the expectation does not depend on the
    // mapping under test.
    ProfileSnapshot s;
    s.coins = f.coins;
    s.soundOn = f.soundOn;
    s.vibroOn = f.vibroOn;
    s.canBuyDecorForReward = f.canBuyDecorForReward;
    for (const auto& level : f.levels) {
        ProfileSnapshot::Level l{level.name, level.playCount, {}};
        for (const auto& stage : level.stages) {
            l.stages.emplace_back();
            for (const auto& b : stage) l.stages.back().push_back({b.row, b.column, b.colorIndex});
        }
        s.levels.push_back(l);
    }
    s.decor = f.decor;
    s.rewards = f.rewards;
    return s;
}

TEST_F(DeviceProfileProviderTest, AnyLibraryNameAndVersionReadsUnchanged) {
    // The names differ in assembly, in version and in having no version part at all; the profile
    // read must be the same each time.
    for (const char* library :
         {"Pegloom, Version=1.4.2.0, Culture=neutral, PublicKeyToken=null",
          "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", "Pegloom"}) {
        SCOPED_TRACE(library);
        LoomTest::ProfileFixture fixture = LoomTest::RichProfile();
        fixture.library = library;
        // Overwrites the file of the round before; Reloaded() makes a new provider, so nothing is
        // left over in memory.
        folder.Write(kFile, Write(LoomTest::ProfileGraphBuilder().Build(fixture)));
        EXPECT_EQ(Reloaded(), SnapshotOf(fixture));
    }
    folder.Write(kFile, Fixture("profile_other_version.dat"));  // kept as an earlier build wrote it
    ProfileSnapshot other = Reloaded();
    ASSERT_EQ(other.levels.size(), 1u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DeviceProfileProviderTest, CapacityAboveCountReadsTheCountAndIgnoresWhatTheRestHolds) {
    LoomTest::ProfileFixture fixture = LoomTest::RichProfile();  // lists of .NET's capacities: 3 of 4...
    Nrbf::Graph graph = LoomTest::ProfileGraphBuilder().Build(fixture);
    // ...whose spare entries are filled with things no list entry may be.
    auto spare = [&](const char* member) {
        // The view gives the count and the array separately. An entry at index size exists only if
        // the array is longer than the count, which the next check confirms: with 3 of 4, index 3
        // is the first spare one.
        auto view = Nrbf::GenericList::Read(*Member(graph, member));
        EXPECT_LT(view->size, view->items->lengths[0]) << member;
        // The view offers its entries as const, but they lie in the graph above, which is not
        // const, so they may be written to.
        return &const_cast<Nrbf::Value&>((*view)[static_cast<std::size_t>(view->size)]);
    };
    *spare("_decorList") = Nrbf::Value::Of(graph.NewString("ghost"));
    *spare("_levelResults") = Nrbf::Value::Of(graph.NewString("not a level"));
    // Goes down to the beads of the second level's first stage, where 5 of 8 entries count.
    Nrbf::ClassNode* level2 =
        Nrbf::GenericList::Read(*Member(graph, "_levelResults"))->operator[](1).AsClass();
    Nrbf::ClassNode* stage =
        Nrbf::GenericList::Read(*level2->Get("_wrongStagesColors").AsClass())->operator[](0).AsClass();
    auto beads = Nrbf::GenericList::Read(*stage->Get("_wrongBeadColors").AsClass());
    ASSERT_EQ(beads->size, 5);
    ASSERT_EQ(beads->items->lengths[0], 8);
    // Index 7 is past the count of 5 but already holds a bead. A reader that went by the array's
    // length would take it in with row 99.
    beads->operator[](7).AsClass()->Set("Row", Nrbf::Value::Int32(99));
    folder.Write(kFile, Write(graph));
    EXPECT_EQ(Reloaded(), SnapshotOf(fixture));
}

// The bytes come from a function, so files are loaded and graphs built while the test runs, and a
// failure in doing so belongs to that test.
struct Damage {
    const char* name;
    std::function<std::vector<std::uint8_t>()> bytes;
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class UnreadableFile : public DeviceProfileProviderTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(UnreadableFile, IsMovedAsideAndANewProfileIsUsed) {
    std::vector<std::uint8_t> bad = GetParam().bytes();
    const std::string older = "an older unreadable file";
    // The first name for a file moved aside is taken, so the provider has to choose another one
    // and leave the older file as it is.
    folder.Write(kAside, older);
    folder.Write(kFile, bad);
    DeviceProfileProvider p(folder.Path());
    EXPECT_EQ(ProfileSnapshot::Of(p), ProfileSnapshot::Of(PlayerProfile{}));
    // No profile file is listed: the bad one was moved, not copied, and a new one waits for the
    // first change.
    EXPECT_EQ(folder.List(), (std::vector<std::string>{kLock, kAside, kAside + ".2"}));
    EXPECT_EQ(folder.Read(kAside + ".2"), bad) << "moved aside unchanged, next to the older one";
    EXPECT_EQ(folder.Read(kAside), std::vector<std::uint8_t>(older.begin(), older.end()));
    // One line in all: both the failed read and the new place have to be told in it.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("cannot be read"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("moved aside to " + kAside + ".2,"), std::string::npos) << log.Lines()[0];
    // Once the bad file is out of the way, saving works as usual and must not touch what was set
    // aside.
    p.SetVibroOn(false);
    p.Flush();
    EXPECT_FALSE(Reloaded().vibroOn);
    EXPECT_EQ(folder.Read(kAside + ".2"), bad);
}

// The seed is fixed and the engine's sequence is laid down by the standard, so a failure can be
// repeated. The cast keeps the low 8 bits of each number.
std::vector<std::uint8_t> Random(std::size_t n) {
    std::mt19937 rng(7);
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    return bytes;
}

// The first cases break the stream itself. From RootIsALevelResult on, the stream is well formed
// and could be read as a graph, so the refusal has to come from the mapping to a profile.
INSTANTIATE_TEST_SUITE_P(
    DeviceProfileProvider, UnreadableFile,
    ::testing::Values(
        Damage{"ZeroLength", [] { return std::vector<std::uint8_t>{}; }},
        Damage{"RandomBytes", [] { return Random(4096); }},
        Damage{"RandomAfterAValidHeader",
               [] {
                   // The good header replaces the start of the random bytes, so reading gets past
                   // the first record and meets the noise behind it.
                   auto bytes = Random(512);
                   auto header = LoomTest::StreamBytes().Header().bytes;
                   std::copy(header.begin(), header.end(), bytes.begin());
                   return bytes;
               }},
        Damage{"Text", [] { return LoomTest::StreamBytes().Str("{\"_coinsCount\": 5}").bytes; }},
        Damage{"Truncated",
               [] {
                   // The file is cut in half, so it starts well and ends before its content does.
                   auto bytes = Fixture("profile_rich.dat");
                   bytes.resize(bytes.size() / 2);
                   return bytes;
               }},
        Damage{"RootIsALevelResult",
               [] {
                   // The new root is a real class of the profile, but not the one that belongs at
                   // the top.
                   return Damaged(Sample(), [](Nrbf::Graph& g) {
                       g.SetRoot(
                           Nrbf::GenericList::Read(*Member(g, "_levelResults"))->operator[](0).AsNode());
                   });
               }},
        Damage{"RootIsAnotherGamesProfile",
               [] {
                   // Members and values are as the game writes them; the class name alone gives
                   // the file away.
                   return Damaged(Sample(), [](Nrbf::Graph& g) {
                       Rename(g, Nrbf::Value::Of(g.Root()).AsClass(), "Other.Game.PlayerProfile");
                   });
               }},
        Damage{"SizePastItsArray",
               [] {
                   // Claims one entry more than the two decor items, so trusting the number would
                   // read outside the array.
                   return Damaged(Sample(), [](Nrbf::Graph& g) {
                       Member(g, "_decorList")->Set("_size", Nrbf::Value::Int32(3));
                   });
               }},
        Damage{"NegativeSize",
               [] {
                   // Taken as an unsigned count, -1 would be a huge one, so the sign has to be
                   // checked first.
                   return Damaged(Sample(), [](Nrbf::Graph& g) {
                       Member(g, "_decorList")->Set("_size", Nrbf::Value::Int32(-1));
                   });
               }},
        Damage{"ListOfAnotherElementClass",
               [] {
                   // The list says it holds stages while its array still holds level results.
                   return Damaged(Sample(), [](Nrbf::Graph& g) {
                       Rename(
                           g, Member(g, "_levelResults"),
                           "System.Collections.Generic.List`1[[Pegloom.Profile.WrongStagesColors, Pegloom]]");
                   });
               }},
        Damage{"MissingMember",
               [] {
                   // Index 1 is "_coinsCount", after "OnCoinsChanged". Members are found by name,
                   // so the value is still there but under a name the profile does not know.
                   return Damaged(Sample(), [](Nrbf::Graph& g) {
                       Nrbf::ClassNode* root = Nrbf::Value::Of(g.Root()).AsClass();
                       Nrbf::ClassLayout layout = *root->layout;
                       layout.members[1].name = "_coins";
                       root->layout = g.AddLayout(std::move(layout));
                   });
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceProfileProviderTest, EveryTruncationIsRefused) {
    std::vector<std::uint8_t> whole;
    {
        DeviceProfileProvider p(folder.Path());
        LoomTest::FillRichProfile(p);
        whole = folder.Read(kFile);
    }
    ProfileFormatter formatter;
    // Tries each length from 0 to one byte short of the whole, so a cut inside a record and one
    // between two records are both covered.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        PlayerProfile profile;
        std::string error;
        // The span views the first bytes without copying them. The same formatter serves all
        // lengths, so a failed read must not spoil the next one.
        ASSERT_FALSE(formatter.Deserialize(std::span(whole.data(), size), profile, error)) << size;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(DeviceProfileProviderTest, SharedListsCannotMakeAHugeProfileFromASmallFile) {
    // 200 levels that all refer to one list of 200 entries that all refer to one stage of 2000 beads: a
    // file of some 50 kB standing for 80 million beads.
    PlayerProfile p;
    LevelResult big("Big");
    // This level lends its list to the others. At first that is one stage, whose 2000 beads are
    // written to the file once.
    big.WrongStagesColors().emplace_back();
    for (int b = 0; b < 2000; ++b) big.WrongStagesColors()[0].WrongBeadColors().push_back({b, b, b});
    p.SaveLevelResult(std::move(big));
    // With "Big" this makes 200 levels, small ones so far.
    for (int l = 0; l < 199; ++l) p.SaveLevelResult(LevelResult("L" + std::to_string(l)));
    auto bytes = Damaged(p, [](Nrbf::Graph& g) {
        auto levels = Nrbf::GenericList::Read(*Member(g, "_levelResults"));
        // Level 0 is "Big", saved first, so this is the list with the full stage.
        Nrbf::ClassNode* stages = levels->operator[](0).AsClass()->Get("_wrongStagesColors").AsClass();
        auto one = Nrbf::GenericList::Read(*stages);
        // The new array takes its element type from the old one, so the list still looks right to
        // the checks on types and only its cost is out of proportion.
        Nrbf::ArrayNode* items = g.NewArray(*one->items->elementType, 200);
        // The 200 entries are references to one node, not copies, which is what keeps the file
        // small.
        for (auto& entry : items->elements) entry = one->operator[](0);
        stages->Set("_items", Nrbf::Value::Of(items));
        stages->Set("_size", Nrbf::Value::Int32(200));
        // Level 0 gets the list it already has, so the loop needs no exception for it.
        for (std::int32_t l = 0; l < levels->size; ++l)
            levels->operator[](static_cast<std::size_t>(l))
                .AsClass()
                ->Set("_wrongStagesColors", Nrbf::Value::Of(stages));
    });
    // Makes sure the sharing is kept in the file; written out in full, the beads alone would take
    // far more than this.
    EXPECT_LT(bytes.size(), 60'000u);
    PlayerProfile profile;
    std::string error;
    EXPECT_FALSE(ProfileFormatter().Deserialize(bytes, profile, error));
    // The wording is checked so that a refusal for another reason, such as a slip in building the
    // graph, does not pass as this one.
    EXPECT_NE(error.find("more memory than the file's size allows"), std::string::npos) << error;
}

TEST_F(DeviceProfileProviderTest, SchemaOfTheWrittenFile) {
    {
        DeviceProfileProvider p(folder.Path());
        LoomTest::FillRichProfile(p);
    }
    std::vector<Nrbf::RecordInfo> records;
    Nrbf::ReadOptions options;
    // The reader notes the records here as it meets them, which shows how the stream was laid out;
    // the graph no longer tells that. The vector has to outlive the read.
    options.records = &records;
    Nrbf::ReadResult read = Nrbf::Reader(options).Read(folder.Read(kFile));
    ASSERT_TRUE(read.Ok()) << read.error.Describe();
    const std::string module = "Pegloom, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    const std::string core = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    auto list = [&](const std::string& element) {
        return "System.Collections.Generic.List`1[[" + element + "]]";
    };
    using BT = Nrbf::BinaryType;
    // The type stays empty for a string and a string array, since their kind says it all.
    struct Member {
        std::string name;
        BT kind;
        std::string type;  // class name, or the primitive's name
    };
    // Members are compared by position, so their order here is part of the check. A member that is
    // renamed, moved or given another type in the written file fails.
    const std::map<std::string, std::vector<Member>> expected = {
        {"Pegloom.Profile.PlayerProfile",
         {{"OnCoinsChanged", BT::SystemClass, "System.Action`1[[System.Int32, " + core + "]]"},
          {"_coinsCount", BT::Primitive, "Int32"},
          {"_levelResults", BT::SystemClass, list("Pegloom.Profile.LevelResult, " + module)},
          {"_decorList", BT::SystemClass, list("System.String, " + core)},
          {"_rewardList", BT::SystemClass, list("System.String, " + core)},
          {"_soundOn", BT::Primitive, "Boolean"},
          {"_vibroOn", BT::Primitive, "Boolean"},
          {"_canBuyDecorForReward", BT::Primitive, "Boolean"}}},
        {"Pegloom.Profile.LevelResult",
         {{"_levelName", BT::String, ""},
          {"_playCount", BT::Primitive, "Int32"},
          {"_wrongStagesColors", BT::SystemClass, list("Pegloom.Profile.WrongStagesColors, " + module)},
          {"_coinsCount", BT::Primitive, "Int32"}}},
        {"Pegloom.Profile.WrongStagesColors",
         {{"_wrongBeadColors", BT::SystemClass, list("Pegloom.Profile.WrongBeadColor, " + module)}}},
        {"Pegloom.Profile.WrongBeadColor",
         {{"Row", BT::Primitive, "Int32"},
          {"Column", BT::Primitive, "Int32"},
          {"ColorIndex", BT::Primitive, "Int32"}}},
        {list("Pegloom.Profile.LevelResult, " + module),
         {{"_items", BT::Class, "Pegloom.Profile.LevelResult[]"},
          {"_size", BT::Primitive, "Int32"},
          {"_version", BT::Primitive, "Int32"}}},
        {list("System.String, " + core),
         {{"_items", BT::StringArray, ""},
          {"_size", BT::Primitive, "Int32"},
          {"_version", BT::Primitive, "Int32"}}},
    };
    // The counter is for descriptions in the stream, the set for classes of the graph already
    // compared.
    std::map<std::string, int> described;
    std::set<std::string> checked;
    read.graph->ForEachNode([&](Nrbf::Node& node) {
        if (node.kind != Nrbf::NodeKind::Class) return;
        const Nrbf::ClassLayout& layout = *static_cast<Nrbf::ClassNode&>(node).layout;
        auto it = expected.find(layout.name);
        // Classes that are not in the table, such as the lists of stages and of beads, are passed
        // over, and further instances of one already compared are skipped.
        if (it == expected.end() || !checked.insert(layout.name).second) return;
        SCOPED_TRACE(layout.name);
        ASSERT_EQ(layout.members.size(), it->second.size());
        for (std::size_t i = 0; i < layout.members.size(); ++i) {
            const Nrbf::TypeInfo& t = layout.members[i].type;
            EXPECT_EQ(layout.members[i].name, it->second[i].name);
            EXPECT_EQ(t.kind, it->second[i].kind) << layout.members[i].name;
            EXPECT_EQ(t.kind == BT::Primitive ? std::string(Nrbf::Name(t.primitive)) : t.className,
                      it->second[i].type);
        }
        // The game's classes name the assembly they come from; the system's lists carry no library
        // of their own.
        EXPECT_EQ(layout.library ? layout.library->name : "",
                  layout.name.starts_with("Pegloom.") ? module : "");
    });
    // A class that never turned up was never compared, so without this its absence would go
    // unnoticed.
    EXPECT_EQ(checked.size(), expected.size());
    // The root comes first; each class is described once, and later instances refer to the description.
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[1].type, Nrbf::RecordType::BinaryLibrary);
    EXPECT_EQ(records[2].name, "Pegloom.Profile.PlayerProfile");
    int beadsByRef = 0, strings = 0;
    for (const Nrbf::RecordInfo& r : records) {
        if (r.type == Nrbf::RecordType::ClassWithMembersAndTypes ||
            r.type == Nrbf::RecordType::SystemClassWithMembersAndTypes) {
            // A second description of the same class raises its count to 2 and fails.
            EXPECT_EQ(++described[r.name], 1) << r.name;
        }
        // The comparison counts as 1 or 0. Of two beads the first comes with the description and
        // the second refers to it, hence the 1 below.
        beadsByRef += r.type == Nrbf::RecordType::ClassWithId && r.name == "Pegloom.Profile.WrongBeadColor";
        strings += r.type == Nrbf::RecordType::BinaryObjectString;
    }
    EXPECT_EQ(beadsByRef, 1);  // two wrong beads in all: the second Mushroom's and the unicode level's
    EXPECT_EQ(strings, 3 + 3)
        << "three level names (the empty one is null), then Lamp, Rug and Skin_Gold once each";
}

TEST_F(DeviceProfileProviderTest, FailedSavesAreLoggedOnceAndTheNextChangeTriesAgain) {
    const std::string data = folder / "data";  // not there yet: every save fails
    DeviceProfileProvider p(data);
    // Three changes fail to be saved but must give one log line, so a lasting fault does not flood
    // the log.
    p.SetCoinsCount(5);
    p.AddDecor("Lamp");
    p.SetSoundOn(false);
    p.Flush();
    EXPECT_TRUE(p.SaveFailing());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("cannot save"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("No such file or directory"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(p.CoinsCount(), 5);  // the game goes on with the profile in memory
    EXPECT_TRUE(p.HasDecor("Lamp"));

    // Nobody tells the provider that the folder now exists; the next change has to find out by
    // trying to save.
    std::filesystem::create_directory(data);
    p.SetVibroOn(false);
    p.Flush();
    EXPECT_FALSE(p.SaveFailing());
    // The second line belongs to the recovery: saving again is logged once, too.
    EXPECT_EQ(log.Lines().size(), 2u);
    Loom::LogCapture quiet;  // the second run says it plays without saving
    DeviceProfileProvider again(data);
    // The changes made while saving failed are in the file as well, since a save writes the
    // profile as a whole.
    EXPECT_EQ(ProfileSnapshot::Of(again), ProfileSnapshot::Of(p));
}

// Lets this process write files of at most `bytes` bytes, as a full disk would, while it lives.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is lowered, so no write can meet the limit while its
    // signal would still end the process.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_saved);
        _handler = ::signal(SIGXFSZ, SIG_IGN);  // a failed write instead of a killed process
        rlimit limit = _saved;
        // Only the soft limit goes down. The hard one stays, so the destructor can raise the soft
        // one again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order: first the limit, then the signal's handling, for the same reason.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &_saved);
        ::signal(SIGXFSZ, _handler);
    }

private:
    rlimit _saved{};
    sighandler_t _handler;
};

TEST_F(DeviceProfileProviderTest, AFullDiskKeepsTheLastSavedFile) {
    DeviceProfileProvider p(folder.Path());
    p.SetCoinsCount(1);
    p.Flush();
    // The bytes of the last good save, against which the file is compared after the failed one.
    std::vector<std::uint8_t> saved = folder.Read(kFile);
    {
        // Half of the small profile's size cannot hold the richer one. The limit counts for the
        // whole process, so the block is kept short.
        FileSizeLimit full(saved.size() / 2);
        LoomTest::FillRichProfile(p);
        // The flush stays inside the block so that the write is tried while the limit holds.
        p.Flush();
        EXPECT_TRUE(p.SaveFailing());
    }
    EXPECT_EQ(folder.List(), (std::vector<std::string>{kLock, kFile})) << "the temporary file is removed";
    EXPECT_EQ(folder.Read(kFile), saved);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("cannot write"), std::string::npos) << log.Lines()[0];
    // One more change after the limit is gone saves the rich profile along with it, which the
    // comparison below shows.
    p.AddReward("After");
    p.Flush();
    EXPECT_FALSE(p.SaveFailing());
    EXPECT_EQ(Reloaded(), ProfileSnapshot::Of(p));
}

TEST_F(DeviceProfileProviderTest, AnUnreadableFileThatCannotBeMovedAsideIsNeverSavedOver) {
    // Three bytes are too few for the header of a stream, so the read is bound to fail.
    const std::vector<std::uint8_t> bad = {1, 2, 3};
    folder.Write(kFile, bad);
    folder.Write(kLock, std::string());  // there from an earlier run: the claim needs no new file
    // Root may write whatever the permissions say, so the body runs as an ordinary user; false
    // means that this could not be arranged.
    bool ran = LoomTest::RunAsPlayer(folder.Path(), [&] {
        // A folder the player cannot change: the file cannot be moved, nor anything written.
        ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
        DeviceProfileProvider p(folder.Path());
        p.SetCoinsCount(7);
        p.SetSoundOn(false);
        p.Flush();
        // Losing the changes is the lesser harm: the bad file may still hold the player's
        // progress, so it must stay as it was.
        EXPECT_EQ(folder.Read(kFile), bad);
        EXPECT_TRUE(p.SaveFailing());
        ASSERT_EQ(log.Lines().size(), 2u) << "one line at start-up, one for the failing saves";
        EXPECT_NE(log.Lines()[0].find("nor moved aside"), std::string::npos) << log.Lines()[0];

        ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
        // The next change first moves the bad file aside and then saves. No older file is in the
        // way, so it gets the plain name without ".2".
        p.SetVibroOn(false);
        p.Flush();
        EXPECT_FALSE(p.SaveFailing());
        EXPECT_EQ(folder.Read(kAside), bad);
        EXPECT_EQ(Reloaded(), ProfileSnapshot::Of(p));
    });
    if (!ran) GTEST_SKIP() << "runs as root, which permissions do not stop, and cannot give root up here";
}

TEST_F(DeviceProfileProviderTest, AKillDuringASaveLoopNeverLeavesAnUnreadableFile) {
    // The seed fixes the waiting times; where in a save the kill lands still varies with the
    // machine.
    std::mt19937 rng(11);
    int killedWithAFile = 0, killedMidWrite = 0;
    // Counts the files a save writes to before they take the profile's name.
    auto temporaries = [&] {
        int found = 0;
        for (const std::string& name : folder.List()) found += name.starts_with(kFile + ".tmp-");
        return found;
    };
    for (int round = 0; round < 25; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must not return into the test runner, so it saves in an endless loop that the
        // kill ends.
        if (child == 0) {
            DeviceProfileProvider p(folder.Path());
            LoomTest::FillRichProfile(p);
            for (int coins = 0;; ++coins) {
                p.SetCoinsCount(coins);
                p.AddDecor("Decor_" + std::to_string(coins % 50));  // a file that keeps growing
            }
        }
        // Waits from 0 to 29,999 microseconds, so kills fall before the first save as well as in
        // the middle of later ones.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30'000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // An exit of its own would mean that the child had stopped saving before the kill.
        ASSERT_TRUE(WIFSIGNALED(status));
        killedMidWrite += temporaries() > 0;
        if (!folder.Has(kFile)) continue;  // killed before the first save
        ++killedWithAFile;
        PlayerProfile onDisk;
        std::string error;
        // Reads through the static function, because a provider here would sweep away the
        // temporary file that is counted below.
        ASSERT_EQ(DeviceProfileProvider::ReadProfileFile(folder / kFile, onDisk, error),
                  Pegloom::Files::ReadStatus::Ok)
            << "round " << round << ": " << error;
        EXPECT_FALSE(folder.Has(kAside));
        EXPECT_LE(temporaries(), 1) << "each start sweeps what the kill before left";
    }
    // Guards against a run that proves nothing: more than 10 of the 25 rounds must have left a
    // profile to read, and at least one kill must have hit a save under way.
    EXPECT_GT(killedWithAFile, 10);
    EXPECT_GT(killedMidWrite, 0);
    DeviceProfileProvider next(folder.Path());
    // Creating a provider is enough to clear a leftover from the last kill, without a change or a
    // flush.
    EXPECT_EQ(folder.List(), (std::vector<std::string>{kLock, kFile}));
}

}  // namespace
