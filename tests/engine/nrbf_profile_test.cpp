// The profile file's schema built by hand with the engine's API: it must round-trip and be laid out the way
// the game's writer promises (root first, referenced objects in first-met order, strings once, one class
// description per class, value types in place).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/nrbf/generic_list.h"
#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "support/nrbf_profile_fixture.h"
#include "support/nrbf_support.h"

using namespace Loom::Nrbf;
using LoomTest::ProfileFixture;
using LoomTest::ProfileGraphBuilder;
using RT = RecordType;

namespace {

// The outcome of one write seen from two sides: `records` shows how the bytes are laid out,
// `graph` what they mean. If the read fails, `graph` stays as default-built.
struct Written {
    std::vector<std::uint8_t> bytes;
    std::vector<RecordInfo> records;
    Graph graph;  // read back
};

Written WriteAndRead(const Graph& g) {
    Written w;
    Writer writer;
    EXPECT_TRUE(writer.Write(g, w.bytes)) << writer.Error();
    ReadOptions options;
    // The reader logs each record through this pointer, so `w` has to stay alive during the read.
    // Offsets in the log refer to `w.bytes`.
    options.records = &w.records;
    ReadResult r = Reader(options).Read(w.bytes);
    EXPECT_TRUE(r.Ok()) << r.error.Describe();
    if (r.Ok()) w.graph = std::move(*r.graph);
    return w;
}

// The entries in use of a list member, failing the test when it is not a well-formed list.
std::vector<Value> Entries(const ClassNode& owner, const char* member) {
    ClassNode* list = owner.Get(member).AsClass();
    EXPECT_TRUE(list) << member;
    // A missing or malformed list yields no entries after recording the failure, so the decoding
    // can go on.
    if (!list) return {};
    std::string why;
    auto view = GenericList::Read(*list, &why);
    EXPECT_TRUE(view) << why;
    if (!view) return {};
    // Copies only the first `size` elements and drops the spare capacity: a list of size 3 over an
    // array of 4 gives three entries.
    return {view->items->elements.begin(), view->items->elements.begin() + view->size};
}

std::vector<std::string> Texts(const std::vector<Value>& values) {
    std::vector<std::string> out;
    // A non-string entry becomes a marker text, so it shows up as a difference when lists are
    // compared and keeps its position.
    for (const Value& v : values) out.push_back(v.AsString() ? v.AsString()->text : "<not a string>");
    return out;
}

// Reads a profile graph back into the fixture's terms.
ProfileFixture Decode(const Graph& g) {
    // Walks the graph by member name, without the builder's help, so the result can be checked
    // against the fixture the graph was built from.
    ProfileFixture p;
    const ClassNode* root = Value::Of(g.Root()).AsClass();
    EXPECT_TRUE(root);
    if (!root) return p;
    EXPECT_EQ(root->TypeName(), "Pegloom.Profile.PlayerProfile");
    p.library = root->layout->library->name;
    // A member that holds no Int32 decodes as -1, which then differs from any count the fixture
    // sets at zero or above.
    p.coins = root->Get("_coinsCount").AsInt32().value_or(-1);
    for (const Value& v : Entries(*root, "_levelResults")) {
        const ClassNode* r = v.AsClass();
        EXPECT_TRUE(r && r->TypeName() == "Pegloom.Profile.LevelResult");
        if (!r) continue;
        LoomTest::LevelFixture level;
        level.name = r->Get("_levelName").AsString()->text;
        level.playCount = r->Get("_playCount").AsInt32().value_or(-1);
        // The fixture has no field for a level's own coin count, so its expected zero is checked
        // here and not in the comparison.
        EXPECT_EQ(r->Get("_coinsCount").AsInt32(), 0);
        // Three lists are nested here: levels hold stages, stages hold beads, and each list is
        // unwrapped by its own call to Entries.
        for (const Value& s : Entries(*r, "_wrongStagesColors")) {
            std::vector<LoomTest::WrongBead> beads;
            for (const Value& b : Entries(*s.AsClass(), "_wrongBeadColors")) {
                const ClassNode* bead = b.AsClass();
                beads.push_back({*bead->Get("Row").AsInt32(), *bead->Get("Column").AsInt32(),
                                 *bead->Get("ColorIndex").AsInt32()});
            }
            level.stages.push_back(beads);
        }
        p.levels.push_back(level);
    }
    p.decor = Texts(Entries(*root, "_decorList"));
    p.rewards = Texts(Entries(*root, "_rewardList"));
    p.soundOn = root->Get("_soundOn").AsBoolean().value_or(false);
    p.vibroOn = root->Get("_vibroOn").AsBoolean().value_or(false);
    p.canBuyDecorForReward = root->Get("_canBuyDecorForReward").AsBoolean().value_or(false);
    EXPECT_TRUE(root->Get("OnCoinsChanged").IsNull());
    return p;
}

void ExpectSameProfile(const ProfileFixture& a, const ProfileFixture& b) {
    EXPECT_EQ(a.coins, b.coins);
    EXPECT_EQ(a.decor, b.decor);
    EXPECT_EQ(a.rewards, b.rewards);
    EXPECT_EQ(a.soundOn, b.soundOn);
    EXPECT_EQ(a.vibroOn, b.vibroOn);
    EXPECT_EQ(a.canBuyDecorForReward, b.canBuyDecorForReward);
    // Sizes are asserted before any indexing, here and for stages and beads below. A failed
    // assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(a.levels.size(), b.levels.size());
    for (std::size_t i = 0; i < a.levels.size(); ++i) {
        EXPECT_EQ(a.levels[i].name, b.levels[i].name);
        EXPECT_EQ(a.levels[i].playCount, b.levels[i].playCount);
        ASSERT_EQ(a.levels[i].stages.size(), b.levels[i].stages.size());
        for (std::size_t s = 0; s < a.levels[i].stages.size(); ++s) {
            const auto &x = a.levels[i].stages[s], &y = b.levels[i].stages[s];
            ASSERT_EQ(x.size(), y.size()) << a.levels[i].name << " stage " << s;
            for (std::size_t k = 0; k < x.size(); ++k) {
                EXPECT_EQ(x[k].row, y[k].row);
                EXPECT_EQ(x[k].column, y[k].column);
                EXPECT_EQ(x[k].colorIndex, y[k].colorIndex);
            }
        }
    }
}

TEST(NrbfProfile, RichProfileRoundTrips) {
    // Covers a filled-in profile, a default one and a large one.
    for (const ProfileFixture& p : {LoomTest::RichProfile(), ProfileFixture{}, LoomTest::LargeProfile()}) {
        Graph g = ProfileGraphBuilder().Build(p);
        Written w = WriteAndRead(g);
        std::string why;
        // This check compares with the graph as built, the next with the fixture as given. A
        // mistake in the builder would survive the round trip and be seen only by the second.
        EXPECT_TRUE(LoomTest::GraphComparison().Same(g, w.graph, &why)) << why;
        ExpectSameProfile(Decode(w.graph), p);
    }
}

TEST(NrbfProfile, EntriesPastTheCountAreKeptButNotInUse) {
    Graph g = ProfileGraphBuilder().Build(LoomTest::RichProfile());
    Written w = WriteAndRead(g);
    const ClassNode* root = Value::Of(w.graph.Root()).AsClass();
    ASSERT_TRUE(root);
    auto decor = GenericList::Read(*root->Get("_decorList").AsClass());
    ASSERT_TRUE(decor);
    // Three names in an array of four, the capacity .NET's list starts with when it first grows.
    // Index 3 is the spare slot, and as strings are references it holds null.
    EXPECT_EQ(decor->size, 3);
    EXPECT_EQ(decor->items->lengths[0], 4);
    EXPECT_TRUE((*decor)[3].IsNull());
    // Level_2 has 5 wrong beads in a list of capacity 8: the last three are zero-filled values.
    const ClassNode* level2 = Entries(*root, "_levelResults")[1].AsClass();
    // Five beads do not fit in 4, so the capacity has doubled to 8, leaving indexes 5 to 7 spare.
    const ClassNode* stage = Entries(*level2, "_wrongStagesColors")[0].AsClass();
    auto beads = GenericList::Read(*stage->Get("_wrongBeadColors").AsClass());
    ASSERT_TRUE(beads);
    EXPECT_EQ(beads->size, 5);
    ASSERT_EQ(beads->items->lengths[0], 8);
    // Beads are value types, so a spare slot is a full instance with zeroed members where a string
    // list would have null.
    const ClassNode* spare = (*beads)[7].AsClass();
    ASSERT_TRUE(spare);
    EXPECT_EQ(spare->Get("Row").AsInt32(), 0);
    EXPECT_EQ(spare->Get("ColorIndex").AsInt32(), 0);
}

class NrbfProfileLayout : public ::testing::Test {
protected:
    void SetUp() override {
        original = ProfileGraphBuilder().Build(LoomTest::RichProfile());
        w = WriteAndRead(original);
        // Stops a test before its body when nothing was logged, since the tests index into the
        // records.
        ASSERT_FALSE(w.records.empty());
    }
    // Picks the objects written at depth 0, leaving out the header, library and end records, which
    // stand there too but are not objects. The pointers lead into `w.records` and hold only while
    // that vector is unchanged.
    std::vector<const RecordInfo*> TopLevel() const {
        std::vector<const RecordInfo*> out;
        for (const RecordInfo& r : w.records)
            if (r.depth == 0 && r.type != RT::SerializedStreamHeader && r.type != RT::BinaryLibrary &&
                r.type != RT::MessageEnd)
                out.push_back(&r);
        return out;
    }
    Graph original;
    Written w;
};

TEST_F(NrbfProfileLayout, RootFirstAfterOneLibrary) {
    const auto& r = w.records;
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r[0].type, RT::SerializedStreamHeader);
    // What `id` and `ref` mean depends on the record. For the header they are the root id and
    // header id; for a described game class, the object and its library; for ClassWithId, the
    // object and the one that describes it; for MemberReference, `ref` is the target.
    EXPECT_EQ(r[0].id, 1) << "root id";
    EXPECT_EQ(r[0].ref, -1) << "header id";
    EXPECT_EQ(r[1].type, RT::BinaryLibrary);
    EXPECT_EQ(r[2].type, RT::ClassWithMembersAndTypes);
    EXPECT_EQ(r[2].id, 1);
    EXPECT_EQ(r[2].name, "Pegloom.Profile.PlayerProfile");
    EXPECT_EQ(r[2].ref, r[1].id) << "the class names the library just written";
    // The first member's value comes straight after the root's description, and a null is a record
    // of its own.
    EXPECT_EQ(r[3].type, RT::ObjectNull) << "OnCoinsChanged is the null object";
    EXPECT_EQ(r.back().type, RT::MessageEnd);
    EXPECT_EQ(
        std::count_if(r.begin(), r.end(), [](const RecordInfo& x) { return x.type == RT::BinaryLibrary; }),
        1);
    // The end record is a single byte, so its offset plus one must be the full size: nothing may
    // follow it.
    EXPECT_EQ(w.bytes.size(), r.back().offset + 1);
}

TEST_F(NrbfProfileLayout, ReferencedObjectsFollowInTheOrderFirstMet) {
    std::set<std::int32_t> topIds;
    // Needed to tell references to top-level objects from references to strings, which are written
    // in place and have no position in this order.
    for (const RecordInfo* r : TopLevel()) topIds.insert(r->id);
    // `firstMet` is the order in which references first name an object, `seen` the order in which
    // the objects appear. References to 5, 9, 5 and 12 would give 5, 9, 12, and the objects must
    // then follow in just that order.
    std::vector<std::int32_t> firstMet, seen;
    for (const RecordInfo& r : w.records)
        if (r.type == RT::MemberReference && topIds.count(r.ref) &&
            std::find(firstMet.begin(), firstMet.end(), r.ref) == firstMet.end())
            firstMet.push_back(r.ref);
    // The root is skipped because the header names it, so no reference has to introduce it.
    for (const RecordInfo* r : TopLevel())
        if (r->id != 1) seen.push_back(r->id);
    // Comparing the whole vectors also catches an object that is never referred to, or a duplicate
    // at the top level.
    EXPECT_EQ(seen, firstMet);
    // Everything at the top level but the root is reached by reference; nothing is nested but values.
    EXPECT_EQ(seen.size(), topIds.size() - 1);
}

TEST_F(NrbfProfileLayout, StringsAreWrittenOnceThenReferred) {
    std::map<std::string, const StringNode*> byText;
    // Declared before it is assigned because the lambda calls itself.
    std::function<void(const Value&)> visit;
    std::set<const Node*> done;
    visit = [&](const Value& v) {
        const Node* n = v.AsNode();
        // Marks a node on first visit, so shared nodes are walked once and a cycle would end.
        if (!n || !done.insert(n).second) return;
        if (auto* s = v.AsString()) byText[s->text] = s;
        if (auto* c = v.AsClass())
            for (const Value& m : c->members) visit(m);
        if (auto* a = v.AsArray())
            for (const Value& e : a->elements) visit(e);
    };
    visit(Value::Of(w.graph.Root()));
    auto strings = std::count_if(w.records.begin(), w.records.end(),
                                 [](const RecordInfo& r) { return r.type == RT::BinaryObjectString; });
    // Seven string records for seven distinct texts, checked on the next line, means no text was
    // written twice.
    EXPECT_EQ(strings, 7) << "Level_1, Level_2, Bonus_Cat, Lamp, Rug, Plant, Skin_Gold";
    EXPECT_EQ(byText.size(), 7u);
    // Must hold before the lookup below, since indexing a map with an absent key would insert a
    // null pointer.
    ASSERT_TRUE(byText.count("Lamp"));
    std::int32_t lamp = byText["Lamp"]->id;
    auto refsToLamp = std::count_if(w.records.begin(), w.records.end(), [&](const RecordInfo& r) {
        return r.type == RT::MemberReference && r.ref == lamp;
    });
    // "Lamp" is used twice: the first use carries the text and its id, and only the second needs a
    // reference.
    EXPECT_EQ(refsToLamp, 1) << "the reward list refers to the decor list's \"Lamp\"";
    // Depth 0 would mean a string had been queued like an ordinary object and written on its own.
    for (const RecordInfo& r : w.records) {
        if (r.type == RT::BinaryObjectString) {
            EXPECT_GT(r.depth, 0) << "strings are written in place";
        }
    }
}

TEST_F(NrbfProfileLayout, FirstWrongBeadCarriesTheDescriptionTheRestReferToIt) {
    // ClassWithId has no class name in the stream, so this search relies on the reader filling in
    // the name of the class it refers to.
    std::vector<const RecordInfo*> beads;
    for (const RecordInfo& r : w.records)
        if (r.name == "Pegloom.Profile.WrongBeadColor") beads.push_back(&r);
    ASSERT_FALSE(beads.empty());
    EXPECT_EQ(beads[0]->type, RT::ClassWithMembersAndTypes);
    // Later beads name the first bead's object id, not the one before them, so the descriptions do
    // not form a chain.
    for (std::size_t i = 1; i < beads.size(); ++i) {
        EXPECT_EQ(beads[i]->type, RT::ClassWithId);
        EXPECT_EQ(beads[i]->ref, beads[0]->id);
    }
    for (const RecordInfo* b : beads) EXPECT_EQ(b->depth, 1) << "in place inside their array";
    // Every class has exactly one description in the file.
    std::map<std::string, int> described;
    // Counts only records that carry member names and types; ClassWithId records are left out as
    // they merely reuse a description.
    for (const RecordInfo& r : w.records)
        if (r.type == RT::ClassWithMembersAndTypes || r.type == RT::SystemClassWithMembersAndTypes)
            ++described[r.name];
    for (const auto& [name, count] : described) EXPECT_EQ(count, 1) << name;
    // The game classes are the profile, level result, stage and bead. The lists are of levels,
    // stages, beads and strings; decor and rewards share the string one, which is therefore
    // described once.
    EXPECT_EQ(described.size(), 8u) << "4 game classes, 4 list classes";
}

TEST_F(NrbfProfileLayout, ListsCarryTheStandardNames) {
    std::set<std::string> names;
    for (const RecordInfo& r : w.records)
        if (r.type == RT::SystemClassWithMembersAndTypes) names.insert(r.name);
    // The type argument is spelled with its full assembly name, and the closing brackets here
    // match the two opened after List`1.
    const std::string lib = ", Pegloom, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";
    EXPECT_TRUE(names.count("System.Collections.Generic.List`1[[Pegloom.Profile.LevelResult" + lib));
    EXPECT_TRUE(names.count("System.Collections.Generic.List`1[[Pegloom.Profile.WrongStagesColors" + lib));
    EXPECT_TRUE(names.count("System.Collections.Generic.List`1[[Pegloom.Profile.WrongBeadColor" + lib));
    EXPECT_TRUE(
        names.count("System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
                    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]"));
    // The callback is null, so no record of its class exists. Its type name survives only in the
    // root's member description, which is where it is checked.
    const ClassNode* root = Value::Of(w.graph.Root()).AsClass();
    const TypeInfo& callback = root->layout->members[0].type;
    EXPECT_EQ(callback.kind, BinaryType::SystemClass);
    EXPECT_EQ(callback.className, ProfileGraphBuilder::kAction);
}

TEST(NrbfGenericList, RejectsListsThatDoNotHoldTogether) {
    Graph g;
    // One layout and one array of capacity 4 serve all cases; only the list object is new each
    // time.
    const ClassLayout* layout = GenericList::AddLayout(g, "System.String, mscorlib", TypeInfo::StringArray());
    ArrayNode* items = g.NewArray(TypeInfo::String(), 4);
    struct Case {
        const char* name;
        Value items;
        Value size;
        const char* error;  // null when the list is fine
    };
    // The limits are tried on both sides: size 4 fills the array and is accepted, 5 and -1 are
    // not. Int64 2 would fit as a number but has the wrong type. Null items are accepted only with
    // size 0.
    const Case cases[] = {
        {"size within capacity", Value::Of(items), Value::Int32(3), nullptr},
        {"size equal to capacity", Value::Of(items), Value::Int32(4), nullptr},
        {"size past the array", Value::Of(items), Value::Int32(5), "lies outside"},
        {"negative size", Value::Of(items), Value::Int32(-1), "lies outside"},
        {"size of the wrong type", Value::Of(items), Value::Int64(2), "not an Int32"},
        {"items not an array", Value::Of(g.NewString("x")), Value::Int32(0), "not a zero-based"},
        {"no items, empty", Value{}, Value::Int32(0), nullptr},
        {"no items, not empty", Value{}, Value::Int32(1), "no _items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a fresh empty list and then overwrites both members, so one case's bad
        // values cannot leak into the next.
        ClassNode* list = GenericList::New(g, layout, nullptr, 0);
        list->Set("_items", c.items);
        list->Set("_size", c.size);
        std::string why;
        auto view = GenericList::Read(*list, &why);
        // Holds in both directions: a good list must be accepted and a bad one refused.
        EXPECT_EQ(view.has_value(), c.error == nullptr) << why;
        if (c.error) {
            // Looks for a fragment of the message, which proves the list was refused for the
            // intended reason.
            EXPECT_NE(why.find(c.error), std::string::npos) << why;
        }
    }
    // Has `_items` but none of the other list members, so the refusal must come from the absent
    // members and not from a bad value.
    ClassLayout notAList{"Foo", nullptr, true, {{"_items", TypeInfo::StringArray()}}};
    std::string why;
    EXPECT_FALSE(GenericList::Read(*g.NewClass(g.AddLayout(notAList)), &why));
    EXPECT_NE(why.find("missing"), std::string::npos);
}

}  // namespace
