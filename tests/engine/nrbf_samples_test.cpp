// The streams real .NET wrote, read into the object model with their content checked.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/nrbf/generic_list.h"
#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "support/nrbf_support.h"

using namespace Loom::Nrbf;
using LoomTest::ReadBytes;
using LoomTest::SamplePath;

namespace {

// Reads one sample and hands back its graph. The checks are EXPECT because gtest's fatal ASSERT
// macros need a function that returns void, so a missing or unreadable sample is reported here and
// an empty Graph goes back for the caller's own ASSERT to stop on.
Graph ReadSample(const char* name, ReadResult* details = nullptr) {
    auto bytes = ReadBytes(SamplePath(name));
    EXPECT_FALSE(bytes.empty()) << "missing sample " << name;
    ReadResult r = Reader().Read(bytes);
    EXPECT_TRUE(r.Ok()) << name << ": " << r.error.Describe();
    // Only the byte count is copied. The graph is moved into the return value below, so
    // details->graph holds nothing from this read.
    if (details) details->consumed = r.consumed;
    return r.Ok() ? std::move(*r.graph) : Graph{};
}

// An element that is not a signed number becomes -999, a value none of the expected lists
// contains, so it shows up as a mismatch.
std::vector<std::int64_t> Ints(const ArrayNode& a) {
    std::vector<std::int64_t> v;
    for (const Value& e : a.elements) v.push_back(e.AsSigned().value_or(-999));
    return v;
}

// Null and the empty string must stay apart: a value that is no string gives the marker text, so
// comparing the result with "" passes only for a real string node.
std::string Text(const Value& v) {
    return v.AsString() ? v.AsString()->text : "<not a string>";
}

TEST(NrbfSamples, GameDataSharesEntitiesAndTheEmptyString) {
    Graph g = ReadSample("game_data.dat");
    ASSERT_TRUE(g.Root());
    // Wrapping the node in a Value gives access to the narrowing getters. A root of another kind
    // comes out as null and stops at the ASSERT.
    ClassNode* root = Value::Of(g.Root()).AsClass();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->TypeName(), "TestData.GameData");
    EXPECT_EQ(root->layout->library->name, "Program, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");

    ClassNode* list = root->Get("entities").AsClass();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->layout->IsSystem());
    EXPECT_EQ(list->TypeName(), GenericList::TypeName("TestData.Entity, " + root->layout->library->name));
    std::string why;
    // The result keeps the count in size and the backing array in items. If the class cannot be
    // read as a list the result is empty and why holds the reason.
    auto entities = GenericList::Read(*list, &why);
    ASSERT_TRUE(entities) << why;
    EXPECT_EQ(entities->size, 2);
    EXPECT_EQ(entities->items->lengths[0], 4);  // capacity above count
    // Slots past the count are in the stream too. With a size of 2 and a backing array of 4,
    // elements 2 and 3 are spare and hold null.
    EXPECT_TRUE(entities->items->elements[2].IsNull());
    EXPECT_TRUE(entities->items->elements[3].IsNull());
    ClassNode* first = (*entities)[0].AsClass();
    ClassNode* second = (*entities)[1].AsClass();
    ASSERT_TRUE(first && second);
    // The tile count below relies on this: were both entries one node, a tile referring to it
    // would be counted twice and the sum could pass 100.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->TypeName(), "TestData.Entity");
    StringNode* name = first->Get("entityName").AsString();
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, "");
    // This compares addresses, not text: two separate empty strings would read alike and still
    // fail here.
    EXPECT_EQ(second->Get("entityName").AsString(), name) << "both entities share one string object";

    ClassNode* map = root->Get("map").AsClass();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Get("width").AsUnsigned(), 10u);
    ArrayNode* tiles = map->Get("tiles").AsArray();
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->shape, ArrayShape::Rectangular);
    ASSERT_EQ(tiles->Rank(), 2u);
    EXPECT_EQ(tiles->lengths[0], 10);
    EXPECT_EQ(tiles->lengths[1], 10);
    ASSERT_EQ(tiles->elements.size(), 100u);
    int toFirst = 0, toSecond = 0, toNothing = 0;
    for (const Value& v : tiles->elements) {
        ClassNode* tile = v.AsClass();
        ASSERT_TRUE(tile);
        EXPECT_TRUE(tile->valueType) << "structs are written in place";
        // Layouts are compared by address as well, so all 100 tiles must point at the very layout
        // object the first tile uses; equal copies would fail.
        EXPECT_EQ(tile->layout, Value::Of(tiles->elements[0].AsNode()).AsClass()->layout)
            << "one shared description";
        ClassNode* entity = tile->Get("entity").AsClass();
        // Each comparison adds 0 or 1. A tile without an entity gives a null pointer, which
        // matches neither first nor second because both were checked to be non-null.
        toFirst += entity == first;
        toSecond += entity == second;
        toNothing += entity == nullptr;
    }
    EXPECT_GT(toFirst, 0);
    EXPECT_GT(toSecond, 0);
    // A tile pointing at some third entity object, such as a copy of the first, would be in none
    // of the three counts and leave the sum below 100.
    EXPECT_EQ(toFirst + toSecond + toNothing, 100);
}

TEST(NrbfSamples, PrimitivesHoldEveryPrimitiveType) {
    Graph g = ReadSample("primitives.dat");
    ClassNode* p = Value::Of(g.Root()).AsClass();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Get("bool_v").AsBoolean(), true);
    // A getter asked for the wrong type gives an empty result, which equals no number, so these
    // lines check the stored type along with the value.
    EXPECT_EQ(p->Get("byte_v").AsUnsigned(), 75u);
    EXPECT_EQ(p->Get("sbyte_v").AsSigned(), -39);
    EXPECT_EQ(p->Get("short_v").AsSigned(), -30754);
    // The value lies above 32767, so bytes taken as signed would show: 61937 - 65536 = -3599.
    EXPECT_EQ(p->Get("ushort_v").AsUnsigned(), 61937u);
    EXPECT_EQ(p->Get("int_v").AsInt32(), -2019964829);
    EXPECT_EQ(p->Get("uint_v").AsUnsigned(), 4082738291u);
    EXPECT_EQ(p->Get("long_v").AsSigned(), -9122372936854775843LL);
    EXPECT_EQ(p->Get("ulong_v").AsUnsigned(), 17446744973709521615ULL);
    // One getter serves both Single and Double, so the Single is narrowed back to float and
    // compared at float precision.
    EXPECT_FLOAT_EQ(static_cast<float>(*p->Get("float_v").AsFloat()), 745.01f);
    EXPECT_DOUBLE_EQ(*p->Get("double_v").AsFloat(), 829.0192);
    // Decimals are handed out as text. This one has 28 significant digits, more than a double can
    // hold, so a detour through floating point would change it.
    EXPECT_EQ(p->Get("decimal_v").AsDecimal(), "4310865659943.575646355933126");
    EXPECT_EQ(p->Get("datetime_v").Type(), PrimitiveType::DateTime);
    // The low 62 bits of a DateTime are its ticks, so the shift leaves just the two kind bits.
    EXPECT_EQ(p->Get("datetime_v").Bits() >> 62, 2u) << "kind bits: local time";
    // A TimeSpan answers as a signed count of 100-nanosecond ticks; 324161010 of them are about
    // 32.4 seconds.
    EXPECT_EQ(p->Get("timespan_v").AsSigned(), 324161010);
    // Each getter answers only for its own types.
    EXPECT_FALSE(p->Get("int_v").AsUnsigned());
    EXPECT_FALSE(p->Get("uint_v").AsInt32());
    EXPECT_FALSE(p->Get("byte_v").AsBoolean());
}

TEST(NrbfSamples, PrimitiveArraysOfEveryType) {
    Graph g = ReadSample("primitive_arrays.dat");
    ClassNode* p = Value::Of(g.Root()).AsClass();
    ASSERT_TRUE(p);
    struct Case {
        const char* member;
        PrimitiveType type;
    };
    // Each row pairs a member with the element type its array must declare. A new array in the
    // sample needs only another row here.
    const Case cases[] = {{"bools", PrimitiveType::Boolean},      {"bytes", PrimitiveType::Byte},
                          {"sbytes", PrimitiveType::SByte},       {"shorts", PrimitiveType::Int16},
                          {"ushorts", PrimitiveType::UInt16},     {"ints", PrimitiveType::Int32},
                          {"uints", PrimitiveType::UInt32},       {"longs", PrimitiveType::Int64},
                          {"ulongs", PrimitiveType::UInt64},      {"floats", PrimitiveType::Single},
                          {"doubles", PrimitiveType::Double},     {"decimals", PrimitiveType::Decimal},
                          {"datetimes", PrimitiveType::DateTime}, {"timespans", PrimitiveType::TimeSpan}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        ArrayNode* a = p->Get(c.member).AsArray();
        ASSERT_TRUE(a);
        EXPECT_EQ(a->elementType->kind, BinaryType::Primitive);
        // The type is checked twice: here as the array declares it, and below on every element,
        // since each Value carries a type of its own.
        EXPECT_EQ(a->elementType->primitive, c.type);
        ASSERT_EQ(a->elements.size(), 5u);
        for (const Value& v : a->elements) EXPECT_EQ(v.Type(), c.type);
    }
    EXPECT_EQ(Ints(*p->Get("ints").AsArray()), (std::vector<std::int64_t>{0, 1, 2, 3, 4}));
    // TimeSpans are signed tick counts, so Ints reads them just as it reads Int32 elements.
    EXPECT_EQ(Ints(*p->Get("timespans").AsArray()), (std::vector<std::int64_t>{0, 10, 20, 30, 40}));
    EXPECT_EQ(p->Get("decimals").AsArray()->elements[2].AsDecimal(), "102.10101010101");
    ArrayNode* bools = p->Get("bools").AsArray();
    EXPECT_EQ(bools->elements[0].AsBoolean(), true);
    EXPECT_EQ(bools->elements[1].AsBoolean(), false);
}

TEST(NrbfSamples, BinaryArraysRectangularOffsetAndJagged) {
    Graph g = ReadSample("binary_arrays.dat");
    ClassNode* p = Value::Of(g.Root()).AsClass();
    ASSERT_TRUE(p);
    ArrayNode* rect = p->Get("rect").AsArray();
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->shape, ArrayShape::Rectangular);
    ASSERT_EQ(rect->Rank(), 2u);
    EXPECT_EQ(rect->lowerBounds[0], 0);
    // Row-major: element [i, j] is 10 * i + j.
    EXPECT_EQ(rect->elements[2 * 5 + 3].AsInt32(), 23);
    EXPECT_EQ(rect->elements[24].AsInt32(), 44);

    ArrayNode* offset = p->Get("rectOffset").AsArray();
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->shape, ArrayShape::RectangularOffset);
    EXPECT_EQ(offset->lowerBounds[0], 1);
    EXPECT_EQ(offset->lowerBounds[1], 1);
    // Lower bounds change only how indices are counted. The flat order is the same, so elements[0]
    // is [1, 1] here and [0, 0] in rect.
    EXPECT_EQ(Ints(*offset), Ints(*rect));

    ArrayNode* single = p->Get("singleOffset").AsArray();
    ASSERT_TRUE(single);
    EXPECT_EQ(single->shape, ArrayShape::SingleOffset);
    // The first element has index 1 in .NET terms but is still elements[0] in the node.
    EXPECT_EQ(single->lowerBounds[0], 1);
    EXPECT_EQ(Ints(*single), (std::vector<std::int64_t>{0, 1, 2, 3, 4}));

    ArrayNode* jagged = p->Get("jagged").AsArray();
    ASSERT_TRUE(jagged);
    EXPECT_EQ(jagged->shape, ArrayShape::Jagged);
    EXPECT_EQ(jagged->elementType->kind, BinaryType::PrimitiveArray);
    ASSERT_EQ(jagged->elements.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        ArrayNode* row = jagged->elements[i].AsArray();
        ASSERT_TRUE(row);
        std::vector<std::int64_t> expected;
        // Row i holds i + 2 numbers counted from 0: row 0 is {0, 1} and row 4 is {0, 1, 2, 3, 4,
        // 5}. Rows of unequal length show that each one is read by its own size.
        for (std::size_t k = 0; k < i + 2; ++k) expected.push_back(static_cast<std::int64_t>(k));
        EXPECT_EQ(Ints(*row), expected) << "row " << i;
    }
}

TEST(NrbfSamples, StringArrayWithRepeatsAndNullRuns) {
    Graph g = ReadSample("string_array.dat");
    // The root of a stream need not be a class; here it is the array itself.
    ArrayNode* a = Value::Of(g.Root()).AsArray();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->elementType->kind, BinaryType::String);
    ASSERT_EQ(a->elements.size(), 9u);
    EXPECT_EQ(Text(a->elements[0]), "Hello World");
    EXPECT_EQ(Text(a->elements[1]), "This is a test string");
    EXPECT_TRUE(a->elements[2].IsNull());
    EXPECT_EQ(Text(a->elements[3]), "");
    // Each null of the run must fill a slot of its own, or the repeats expected at 7 and 8 would
    // land at lower indices.
    for (int i = 4; i <= 6; ++i) EXPECT_TRUE(a->elements[i].IsNull()) << i;
    // Two nulls would also compare equal, but the Text checks above have shown that elements 0 and
    // 3 are real strings.
    EXPECT_EQ(a->elements[7].AsString(), a->elements[0].AsString()) << "a repeat is the same string object";
    EXPECT_EQ(a->elements[8].AsString(), a->elements[3].AsString());
}

TEST(NrbfSamples, ReadingStopsAtMessageEnd) {
    // empty_string.dat carries one stray byte after its MessageEnd; others carry more.
    struct Case {
        const char* file;
        std::size_t consumed;
    };
    // The expected counts include the MessageEnd record itself, and whatever follows it in the
    // file is left unread.
    for (Case c : {Case{"empty_string.dat", 158}, Case{"binary_arrays.dat", 704}, Case{"primitives.dat", 352},
                   Case{"game_data.dat", 2194}}) {
        SCOPED_TRACE(c.file);
        ReadResult details;
        Graph g = ReadSample(c.file, &details);
        EXPECT_EQ(details.consumed, c.consumed);
    }
    Graph g = ReadSample("empty_string.dat");
    ClassNode* e = Value::Of(g.Root()).AsClass();
    ASSERT_TRUE(e);
    EXPECT_EQ(Text(e->Get("entityName")), "");
    EXPECT_EQ(e->Get("level").AsInt32(), 1);
    EXPECT_EQ(e->Get("xp").AsUnsigned(), 2u);
}

// Graphs are compared rather than bytes, since a sample may carry stray bytes after its MessageEnd
// that the writer has no reason to repeat.
TEST(NrbfSamples, EachRoundTripsThroughTheWriter) {
    for (const char* name : {"game_data.dat", "string_array.dat", "empty_string.dat", "primitives.dat",
                             "primitive_arrays.dat", "binary_arrays.dat"}) {
        SCOPED_TRACE(name);
        Graph g = ReadSample(name);
        std::vector<std::uint8_t> out;
        Writer w;
        ASSERT_TRUE(w.Write(g, out)) << w.Error();
        ReadResult again = Reader().Read(out);
        ASSERT_TRUE(again.Ok()) << again.error.Describe();
        // The writer's own output must end exactly at its MessageEnd, with nothing trailing.
        EXPECT_EQ(again.consumed, out.size());
        std::string why;
        EXPECT_TRUE(LoomTest::GraphComparison().Same(g, *again.graph, &why)) << why;
    }
}

TEST(NrbfFixtures, EveryKeptStreamStillReads) {
    // The count guards against an empty folder, where the loop would check nothing and the test
    // would still pass.
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(PEGLOOM_SOURCE_DIR) + "/tests/fixtures/nrbf")) {
        if (entry.path().extension() != ".dat") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        auto bytes = ReadBytes(entry.path().string());
        ReadResult r = Reader().Read(bytes);
        // EXPECT rather than ASSERT, so one stream that fails does not keep the rest from being
        // tried.
        EXPECT_TRUE(r.Ok()) << r.error.Describe();
    }
    EXPECT_GT(files, 0);
}

TEST(NrbfFixtures, ProfileWrittenByMonosFormatterReads) {
    auto bytes = ReadBytes(std::string(PEGLOOM_SOURCE_DIR) + "/tests/fixtures/nrbf/profile_mono.dat");
    ReadResult r = Reader().Read(bytes);
    ASSERT_TRUE(r.Ok()) << r.error.Describe();
    // The node belongs to the graph inside r, so r has to stay alive and unmoved while p and the
    // nodes reached from it are in use.
    const ClassNode* p = Value::Of(r.graph->Root()).AsClass();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->TypeName(), "Pegloom.Profile.PlayerProfile");
    EXPECT_TRUE(p->Get("OnCoinsChanged").IsNull());
    EXPECT_EQ(p->Get("_coinsCount").AsInt32(), 4321);
    EXPECT_EQ(p->Get("_vibroOn").AsBoolean(), false);
    auto levels = GenericList::Read(*p->Get("_levelResults").AsClass());
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->size, 3);
    // The expected content follows from the indices. Level l has two stages, stage s has l + s
    // beads, and bead b holds Row b, Column s and ColorIndex l. Level 2, stage 1 thus has three
    // beads with rows 0 to 2, column 1 and color 2.
    for (int l = 0; l < 3; ++l) {
        const ClassNode* level = (*levels)[static_cast<std::size_t>(l)].AsClass();
        EXPECT_EQ(Text(level->Get("_levelName")), "Level_" + std::to_string(l + 1));
        EXPECT_EQ(level->Get("_playCount").AsInt32(), l + 1);
        auto stages = GenericList::Read(*level->Get("_wrongStagesColors").AsClass());
        ASSERT_TRUE(stages);
        ASSERT_EQ(stages->size, 2);
        for (int s = 0; s < 2; ++s) {
            const ClassNode* stage = (*stages)[static_cast<std::size_t>(s)].AsClass();
            auto beads = GenericList::Read(*stage->Get("_wrongBeadColors").AsClass());
            ASSERT_TRUE(beads);
            // Level 0, stage 0 expects 0 beads, so an empty list must still read as a list and not
            // as a failure.
            ASSERT_EQ(beads->size, l + s);
            for (int b = 0; b < beads->size; ++b) {
                const ClassNode* bead = (*beads)[static_cast<std::size_t>(b)].AsClass();
                EXPECT_EQ(bead->Get("Row").AsInt32(), b);
                EXPECT_EQ(bead->Get("Column").AsInt32(), s);
                EXPECT_EQ(bead->Get("ColorIndex").AsInt32(), l);
            }
        }
    }
    auto decor = GenericList::Read(*p->Get("_decorList").AsClass());
    auto rewards = GenericList::Read(*p->Get("_rewardList").AsClass());
    ASSERT_TRUE(decor && rewards);
    ASSERT_EQ(decor->size, 2);
    EXPECT_EQ(Text((*decor)[1]), "Rug");
    ASSERT_EQ(rewards->size, 1);
    // The same string object is reached from two different lists, so sharing has to hold across
    // the whole stream and not just within one array.
    EXPECT_EQ((*rewards)[0].AsString(), (*decor)[0].AsString()) << "Mono writes \"Lamp\" once";
}

}  // namespace
