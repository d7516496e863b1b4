// Profile files laid out as other writers lay them out, read through the profile's format.
#include "profile/profile_graph_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "profile/profile_formatter.h"
#include "profile/profile_graph_builder.h"
#include "support/nrbf_support.h"
#include "support/profile_snapshot.h"

using namespace Pegloom::Profile;
namespace Nrbf = Loom::Nrbf;
using LoomTest::ProfileSnapshot;

namespace {

// The tests rely on these positions: level 0 is Apple, decor 1 is Rug and reward 0 is Gold.
PlayerProfile Sample() {
    PlayerProfile p;
    p.SetCoinsCount(12);
    for (const char* name : {"Apple", "Pear"}) {
        LevelResult r(name);
        r.WrongStagesColors().emplace_back();
        r.WrongStagesColors().back().WrongBeadColors().push_back({1, 2, 3});
        p.SaveLevelResult(std::move(r));
    }
    p.AddDecor("Lamp");
    p.AddDecor("Rug");
    p.AddReward("Gold");
    return p;
}

// The entries of the root's list member `name`, to be changed in place.
std::span<Nrbf::Value> Entries(const Nrbf::Graph& g, const char* name) {
    const Nrbf::ClassNode* list = Nrbf::Value::Of(g.Root()).AsClass()->Get(name).AsClass();
    auto view = Nrbf::GenericList::Read(*list);
    // The backing array may be longer than the list, so only the first _size elements are entries.
    // The span points into the graph's own nodes, so writes through it change the graph and it
    // must not outlive it.
    return view->items->elements.first(static_cast<std::size_t>(view->size));
}

// The game's graph of `profile`, changed by `change`, as a file.
std::vector<std::uint8_t> Written(const PlayerProfile& profile,
                                  const std::function<void(Nrbf::Graph&)>& change) {
    Nrbf::Graph graph;
    ProfileGraphBuilder().Build(profile, graph);
    // The change falls between building and writing, so the file differs from the game's own
    // output in that one respect.
    change(graph);
    std::vector<std::uint8_t> bytes;
    Nrbf::Writer writer;
    EXPECT_TRUE(writer.Write(graph, bytes)) << writer.Error();
    return bytes;
}

// Follows null names through a whole round trip: read, looked up, written, inspected as a raw
// graph and read once more.
TEST(ProfileGraphReader, ANullNameReadsAsNoNameAndIsWrittenBackAsNull) {
    std::vector<std::uint8_t> file = Written(Sample(), [](Nrbf::Graph& g) {
        // An empty Value is a null reference, which differs from a reference to an empty string.
        Entries(g, "_levelResults")[0].AsClass()->Set("_levelName", {});
        Entries(g, "_decorList")[1] = {};
        Entries(g, "_rewardList")[0] = {};
    });
    ProfileFormatter formatter;
    PlayerProfile read;
    std::string error;
    ASSERT_TRUE(formatter.Deserialize(file, read, error)) << error;
    ProfileSnapshot expected = ProfileSnapshot::Of(Sample());
    // A snapshot shows a null name as an empty string, so it cannot tell the two apart; the raw
    // graph is examined further down for that.
    expected.levels[0].name.clear();
    expected.decor[1].clear();
    expected.rewards[0].clear();
    EXPECT_EQ(ProfileSnapshot::Of(read), expected);
    // The record is kept, but no level, decor or reward is the nameless one.
    EXPECT_EQ(read.GetLevelResult("Apple"), nullptr);
    // Comparing addresses shows that the nameless record before it still takes index 0 and that
    // lookup by name reaches the right one.
    EXPECT_EQ(read.GetLevelResult("Pear"), &read.LevelResults()[1]);
    EXPECT_FALSE(read.HasDecor("Rug"));
    EXPECT_FALSE(read.HasReward("Gold"));

    std::vector<std::uint8_t> again;
    ASSERT_TRUE(formatter.Serialize(read, again, error)) << error;
    Nrbf::ReadResult stored = Nrbf::Reader().Read(again);
    ASSERT_TRUE(stored.Ok()) << stored.error.Describe();
    EXPECT_TRUE(Entries(*stored.graph, "_levelResults")[0].AsClass()->Get("_levelName").IsNull());
    EXPECT_TRUE(Entries(*stored.graph, "_decorList")[1].IsNull());
    EXPECT_TRUE(Entries(*stored.graph, "_rewardList")[0].IsNull());
    int emptyStrings = 0;
    stored.graph->ForEachNode([&](Nrbf::Node& node) {
        // The kind is tested first, so the cast is reached only for string nodes.
        emptyStrings +=
            node.kind == Nrbf::NodeKind::String && static_cast<Nrbf::StringNode&>(node).text.empty();
    });
    EXPECT_EQ(emptyStrings, 0) << "no name is invented for a null one";
    PlayerProfile reread;
    ASSERT_TRUE(formatter.Deserialize(again, reread, error)) << error;
    EXPECT_EQ(ProfileSnapshot::Of(reread), expected);
}

// A name of another type must make the whole read fail, with an error that names the member,
// rather than pass as a missing name.
TEST(ProfileGraphReader, OnlyNullStandsForNoName) {
    // A name member an Object, so that the writer lets it hold something else than a string.
    std::vector<std::uint8_t> file = Written(Sample(), [](Nrbf::Graph& g) {
        Nrbf::ClassNode* level = Entries(g, "_levelResults")[0].AsClass();
        // The layout is copied and the copy changed, so a node that still points to the original
        // keeps its string member. The change relies on _levelName being the first member.
        Nrbf::ClassLayout layout = *level->layout;
        layout.members[0].type = Nrbf::TypeInfo::Object();
        level->layout = g.AddLayout(std::move(layout));
        level->Set("_levelName", Nrbf::Value::Int32(5));
    });
    PlayerProfile read;
    std::string error;
    EXPECT_FALSE(ProfileFormatter().Deserialize(file, read, error));
    EXPECT_NE(error.find("_levelName holds a primitive Int32, not a string"), std::string::npos) << error;
}

// A profile as a writer other than ours may lay it out: every list and array written in place instead
// of referred to, Booleans stored as other bytes than 1, and bytes after the stream's end.
std::vector<std::uint8_t> ProfileWrittenElsewhere() {
    using RT = Nrbf::RecordType;
    const std::string module(ProfileTypes::kModuleName), core(Nrbf::GenericList::kCoreLibrary);
    auto list = [](const std::string& element) { return Nrbf::GenericList::TypeName(element); };
    // A list class in place, its _items declared as `items` of `itemsInfo`, its array following.
    auto listRecord = [&](LoomTest::StreamBytes& s, std::int32_t id, const std::string& element,
                          std::uint8_t items, const std::string& itemsClass) {
        // Three members follow the class name: _items with the type code passed in, then _size and
        // _version as Int32. The record stops where the value of _items begins, so the caller must
        // write the array next and then the two integers.
        s.Record(RT::SystemClassWithMembersAndTypes).I32(id).Str(list(element)).I32(3);
        s.Str("_items").Str("_size").Str("_version").U8(items).U8(0).U8(0);
        // A class array needs its class name and library id here. A string array has neither, and
        // its caller passes an empty name.
        if (!itemsClass.empty()) s.Str(itemsClass).I32(2);
        s.U8(8).U8(8);
    };
    // A one-element BinaryArray of the module's class `name`, in place.
    auto classArray = [](LoomTest::StreamBytes& s, std::int32_t id, const std::string& name) {
        // The two ones are the rank and the length, so exactly one element record has to follow.
        s.Record(RT::BinaryArray).I32(id).U8(0).I32(1).I32(1).U8(4).Str(name).I32(2);
    };
    LoomTest::StreamBytes s;
    // Library id 2 is declared first because the module's class records and class arrays below
    // refer to it.
    s.Header()
        .Library(2, module)
        .Record(RT::ClassWithMembersAndTypes)
        .I32(1)
        .Str("Pegloom.Profile.PlayerProfile");
    // Eight member names, then eight type codes in the same order, then extra type details for the
    // members that need them. The values from the null listener onward must keep this order too.
    s.I32(8)
        .Str("OnCoinsChanged")
        .Str("_coinsCount")
        .Str("_levelResults")
        .Str("_decorList")
        .Str("_rewardList");
    s.Str("_soundOn")
        .Str("_vibroOn")
        .Str("_canBuyDecorForReward")
        .U8(3)
        .U8(0)
        .U8(3)
        .U8(3)
        .U8(3)
        .U8(0)
        .U8(0)
        .U8(0);
    s.Str("System.Action`1[[System.Int32, " + core + "]]")
        .U8(8)
        .Str(list("Pegloom.Profile.LevelResult, " + module));
    // The three Boolean members end the type details, and the closing 2 is the library id of the
    // class itself.
    s.Str(list("System.String, " + core)).Str(list("System.String, " + core)).U8(1).U8(1).U8(1).I32(2);

    // The first two values: no listener, and 75 coins.
    s.Record(RT::ObjectNull).I32(75);
    // Four lists nest from here: levels, stages and beads each sit inside the record before. A
    // list's _size and _version come after its array, so they are written innermost first once the
    // bead is done.
    listRecord(s, 3, "Pegloom.Profile.LevelResult, " + module, 4, "Pegloom.Profile.LevelResult[]");
    classArray(s, 4, "Pegloom.Profile.LevelResult");
    s.Record(RT::ClassWithMembersAndTypes).I32(5).Str("Pegloom.Profile.LevelResult").I32(4);
    s.Str("_levelName")
        .Str("_playCount")
        .Str("_wrongStagesColors")
        .Str("_coinsCount")
        .U8(1)
        .U8(0)
        .U8(3)
        .U8(0);
    s.U8(8).Str(list("Pegloom.Profile.WrongStagesColors, " + module)).U8(8).I32(2);
    // The level's name and its play count of 2; its stages follow in place as the third member.
    s.Record(RT::BinaryObjectString).I32(6).Str("Apple").I32(2);
    listRecord(s, 7, "Pegloom.Profile.WrongStagesColors, " + module, 4,
               "Pegloom.Profile.WrongStagesColors[]");
    classArray(s, 8, "Pegloom.Profile.WrongStagesColors");
    s.Record(RT::ClassWithMembersAndTypes).I32(9).Str("Pegloom.Profile.WrongStagesColors").I32(1);
    s.Str("_wrongBeadColors").U8(3).Str(list("Pegloom.Profile.WrongBeadColor, " + module)).I32(2);
    listRecord(s, 10, "Pegloom.Profile.WrongBeadColor, " + module, 4, "Pegloom.Profile.WrongBeadColor[]");
    classArray(s, 11, "Pegloom.Profile.WrongBeadColor");
    s.IntClass(12, "Pegloom.Profile.WrongBeadColor", {"Row", "Column", "ColorIndex"}).I32(1).I32(2).I32(3);
    s.I32(1).I32(1);  // the beads' _size and _version
    s.I32(1).I32(1);  // the stages'
    s.I32(0);         // the level's _coinsCount
    s.I32(1).I32(1);  // the levels' _size and _version

    listRecord(s, 13, "System.String, " + core, 6, "");
    // The array has three slots but the list's _size is 2, so the null third slot is spare room
    // and must not turn up as a decor.
    s.Record(RT::ArraySingleString).I32(14).I32(3).Record(RT::BinaryObjectString).I32(15).Str("Lamp");
    s.Record(RT::BinaryObjectString).I32(16).Str("Rug").Record(RT::ObjectNull).I32(2).I32(5);
    // Reuses the class description of list 13, so no member names or types are written again, only
    // values.
    s.Record(RT::ClassWithId).I32(17).I32(13);
    // The single reward refers back to string 15, which is why the expected rewards hold Lamp,
    // first written as a decor.
    s.Record(RT::ArraySingleString).I32(18).I32(1).Record(RT::MemberReference).I32(15).I32(1).I32(1);

    // Sound 2 and can-buy 0xFF must both read as true and vibro 0 as false. The four bytes after
    // the end record must not disturb the read.
    s.U8(2).U8(0).U8(0xFF).End().Raw({0xDE, 0xAD, 0xBE, 0xEF});
    return s.bytes;
}

TEST(ProfileGraphReader, AProfileAnotherWriterLaidOutReads) {
    ProfileSnapshot expected;
    expected.coins = 75;
    expected.levels = {{"Apple", 2, {{{1, 2, 3}}}}};
    expected.decor = {"Lamp", "Rug"};
    expected.rewards = {"Lamp"};
    expected.soundOn = true;
    expected.vibroOn = false;
    expected.canBuyDecorForReward = true;
    // The stream as assembled here, and as kept for the fuzz target's seeds.
    const std::vector<std::uint8_t> streams[] = {
        ProfileWrittenElsewhere(),
        LoomTest::ReadBytes(std::string(PEGLOOM_SOURCE_DIR) + "/tests/fixtures/nrbf/profile_in_place.dat")};
    // Both streams are held to one snapshot. The kept file is only read here, so a change to the
    // contents assembled above does not reach it.
    for (const auto& bytes : streams) {
        PlayerProfile read;
        std::string error;
        ASSERT_TRUE(ProfileFormatter().Deserialize(bytes, read, error)) << error;
        EXPECT_EQ(ProfileSnapshot::Of(read), expected);
    }
}

}  // namespace
