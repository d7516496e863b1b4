// Arrays of small structs are read and written a run at a time, and graphs are refilled in place; these
// are the cases where a run must stop, fail at the right record, or where reused memory must not show.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "support/nrbf_profile_fixture.h"
#include "support/nrbf_support.h"

using namespace Loom::Nrbf;
using RT = RecordType;

namespace {

// The root holds an array of structs: Point {x, y: Int32} and Flag {on: Boolean, n: Int64}.
struct StructArray {
    // The layouts, the array and the nodes made by Point and Flag live in this graph, so the
    // pointers below are good only as long as it is.
    Graph g;
    const ClassLayout* point = nullptr;
    const ClassLayout* flag = nullptr;
    ArrayNode* array = nullptr;

    // Slots are null until a test assigns them. The array is declared as Object so that Points,
    // Flags and repeated nodes can be mixed in it.
    explicit StructArray(std::int32_t length) {
        const Library* lib = g.AddLibrary("Game");
        point = g.AddLayout({"Point", lib, true, {{"x", Int()}, {"y", Int()}}});
        flag = g.AddLayout({"Flag",
                            lib,
                            true,
                            {{"on", TypeInfo::Primitive(PrimitiveType::Boolean)},
                             {"n", TypeInfo::Primitive(PrimitiveType::Int64)}}});
        const ClassLayout* root = g.AddLayout({"Root", lib, true, {{"items", TypeInfo::ObjectArray()}}});
        array = g.NewArray(TypeInfo::Object(), length);
        ClassNode* r = g.NewClass(root);
        r->Set("items", Value::Of(array));
        g.SetRoot(r);
    }
    static TypeInfo Int() { return TypeInfo::Primitive(PrimitiveType::Int32); }
    ClassNode* Point(std::int32_t x, std::int32_t y) {
        ClassNode* p = g.NewClass(point);
        // Marks the instance as a struct, which the writer puts in place inside the array. Without
        // it the element would be a reference and the object a record of its own later on, so
        // there would be no run.
        p->valueType = true;
        p->Set("x", Value::Int32(x));
        p->Set("y", Value::Int32(y));
        return p;
    }
    ClassNode* Flag(bool on, std::int64_t n) {
        ClassNode* f = g.NewClass(flag);
        f->valueType = true;
        f->Set("on", Value::Boolean(on));
        f->Set("n", Value::Int64(n));
        return f;
    }
};

// Returns the record types of the array's elements in stream order, taken from the reader's record
// trace. It relies on the elements being at depth 1 and on nothing else at that depth following
// the array record.
std::vector<RT> ElementRecords(const std::vector<std::uint8_t>& bytes) {
    std::vector<RecordInfo> records;
    ReadOptions options;
    options.records = &records;
    ReadResult r = Reader(options).Read(bytes);
    EXPECT_TRUE(r.Ok()) << r.error.Describe();
    std::vector<RT> types;
    bool inArray = false;  // the root's reference to the array comes first, at the same depth
    for (const RecordInfo& info : records) {
        // Once set the flag stays set. The array record turns it on but is not collected itself,
        // as it does not sit at depth 1.
        inArray = inArray || info.type == RT::ArraySingleObject;
        if (inArray && info.depth == 1) types.push_back(info.type);
    }
    return types;
}

TEST(NrbfStructRuns, RunsStopWhereTheClassChangesOrAStructComesAgain) {
    StructArray s(6);
    ClassNode* twice = s.Point(7, 7);
    s.array->elements[0] = Value::Of(s.Point(1, 2));
    s.array->elements[1] = Value::Of(s.Point(3, 4));
    s.array->elements[2] = Value::Of(twice);
    s.array->elements[3] = Value::Of(twice);  // the same struct again: by reference
    s.array->elements[4] = Value::Of(s.Flag(true, -5));
    s.array->elements[5] = Value::Of(s.Point(5, 6));
    std::vector<std::uint8_t> bytes;
    Writer writer;
    ASSERT_TRUE(writer.Write(s.g, bytes)) << writer.Error();
    // The first struct of a class carries the full description and later ones refer to it by id.
    // The second use of twice is a reference, Flag brings a description of its own, and the last
    // Point is back to ClassWithId because its class was described at element 0.
    EXPECT_EQ(ElementRecords(bytes),
              (std::vector<RT>{RT::ClassWithMembersAndTypes, RT::ClassWithId, RT::ClassWithId,
                               RT::MemberReference, RT::ClassWithMembersAndTypes, RT::ClassWithId}));
    ReadResult read = Reader().Read(bytes);
    ASSERT_TRUE(read.Ok()) << read.error.Describe();
    std::string why;
    EXPECT_TRUE(LoomTest::GraphComparison().Same(s.g, *read.graph, &why)) << why;
}

TEST(NrbfStructRuns, AMemberOfTheWrongTypeInARunNamesItsElement) {
    StructArray s(5);
    for (int i = 0; i < 5; ++i) s.array->elements[static_cast<std::size_t>(i)] = Value::Of(s.Point(i, i));
    // Set takes a value of any type; the mismatch with the declared Int32 is found only when the
    // graph is written.
    s.array->elements[3].AsClass()->Set("y", Value::Int64(1));
    std::vector<std::uint8_t> bytes;
    Writer writer;
    EXPECT_FALSE(writer.Write(s.g, bytes));
    // The index in the message counts from the start of the array, and the message has to name the
    // member and class even though the struct lies in the middle of five alike.
    EXPECT_NE(writer.Error().find("element 3: member y of Point: declared Int32 but holds a primitive Int64"),
              std::string::npos)
        << writer.Error();
}

// A stream of a Root whose array holds `count` structs; `patch` then changes the bytes of struct `at`.
struct Patched {
    std::vector<std::uint8_t> bytes;
    std::size_t offset = 0;  // where that struct's record starts
};

Patched WithStructs(int count, int at, const std::function<void(std::uint8_t*)>& patch) {
    StructArray s(count);
    for (int i = 0; i < count; ++i)
        s.array->elements[static_cast<std::size_t>(i)] = Value::Of(s.Point(i, -i));
    Patched p;
    Writer writer;
    EXPECT_TRUE(writer.Write(s.g, p.bytes)) << writer.Error();
    std::vector<RecordInfo> records;
    ReadOptions options;
    options.records = &records;
    // The stream is read once while still intact, to learn where each record starts; after the
    // patch it might not read at all.
    EXPECT_TRUE(Reader(options).Read(p.bytes).Ok());
    int seen = 0;
    bool inArray = false;
    for (const RecordInfo& r : records) {
        inArray = inArray || r.type == RT::ArraySingleObject;
        // Element records are counted from 0, and seen moves on only for them because && stops
        // early. With at = 5 the sixth element's offset is kept.
        if (inArray && r.depth == 1 && seen++ == at) p.offset = r.offset;
    }
    patch(p.bytes.data() + p.offset);
    return p;
}

TEST(NrbfStructRuns, AFaultInsideARunIsReportedAtItsRecord) {
    struct Case {
        const char* name;
        Patched stream;
        const char* reason;
    };
    // A repeated Point takes 17 bytes: a type byte, a four-byte object id, a four-byte class
    // reference and two Int32. Bytes 1 to 4 are thus the id, which one patch zeroes and the other
    // copies from the struct 17 bytes before. That step back needs a short record there too, so at
    // must be 2 or more: struct 0 is longer, as it holds the class description.
    const Case cases[] = {
        {"object id 0", WithStructs(8, 5, [](std::uint8_t* r) { std::fill(r + 1, r + 5, 0); }),
         "object id 0"},
        {"id defined twice",
         WithStructs(8, 4, [](std::uint8_t* r) { std::copy(r - 17 + 1, r - 17 + 5, r + 1); }),
         "defined twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult r = Reader().Read(c.stream.bytes);
        ASSERT_FALSE(r.Ok());
        EXPECT_NE(r.error.reason.find(c.reason), std::string::npos) << r.error.Describe();
        if (std::string(c.name) != "id defined twice") {
            EXPECT_EQ(r.error.offset, c.stream.offset);
        }
    }
}

TEST(NrbfStructRuns, ARunCutShortOrOverTheBudgetFailsAsOneRecordAtATimeWould) {
    constexpr std::size_t kRecord = 9 + 8;  // ClassWithId and two Int32
    // The empty patch leaves the stream valid. Struct 1 is chosen because it is the first short
    // record, so struct n starts at p.offset + (n - 1) * 17.
    Patched p = WithStructs(40, 1, [](std::uint8_t*) {});
    // The first cut falls 3 bytes into struct 20, and the second takes only the last byte off
    // struct 39, the final one.
    for (std::size_t cut : {p.offset + kRecord * 19 + 3, p.offset + kRecord * 38 + kRecord - 1}) {
        ReadResult r = Reader().Read(std::span(p.bytes.data(), cut));
        ASSERT_FALSE(r.Ok());
        EXPECT_NE(r.error.reason.find("ends early"), std::string::npos) << r.error.Describe();
    }
    // The least memory the stream reads in, then ten structs' worth less: it fails at a struct of the run.
    auto read = [&](std::size_t allowance) {
        ReadOptions options;
        // With nothing granted per input byte, the allowance alone is the budget.
        options.memoryPerInputByte = 0;
        options.memoryAllowance = allowance;
        return Reader(options).Read(p.bytes);
    };
    // Binary search that keeps low as a budget that fails and high as one that reads. It takes
    // both ends as given and stops when they are 1 apart, after 20 halvings, with high the least
    // budget that works.
    std::size_t low = 0, high = 1 << 20;
    while (low + 1 < high) {
        std::size_t mid = (low + high) / 2;
        (read(mid).Ok() ? high : low) = mid;
    }
    ReadResult r = read(high - 10 * (sizeof(ClassNode) + 2 * sizeof(Value)));
    ASSERT_FALSE(r.Ok());
    EXPECT_NE(r.error.reason.find("more memory"), std::string::npos) << r.error.Describe();
    // At the start of one of the run's records, not at the array or the run's first.
    EXPECT_GT(r.error.offset, p.offset);
    EXPECT_LT(r.error.offset, p.offset + kRecord * 39);
    // Record starts are multiples of 17 from struct 1. Struct 30, for example, is 29 * 17 = 493
    // bytes on.
    EXPECT_EQ((r.error.offset - p.offset) % kRecord, 0u);
}

TEST(NrbfStructRuns, RecycledGraphsReadAndBuildWhatFreshOnesDo) {
    std::vector<std::uint8_t> big, small;
    Writer writer;
    ASSERT_TRUE(writer.Write(LoomTest::ProfileGraphBuilder().Build(LoomTest::LargeProfile()), big));
    ASSERT_TRUE(writer.Write(LoomTest::ProfileGraphBuilder().Build(LoomTest::RichProfile()), small));
    Reader reader;
    // Alternating the sizes covers both directions: a small graph filled into memory that held a
    // larger one, and a large graph that has to outgrow a small one.
    for (const auto* bytes : {&big, &small, &big, &small}) {
        ReadResult recycled = reader.Read(*bytes);
        ReadResult fresh = Reader().Read(*bytes);
        ASSERT_TRUE(recycled.Ok() && fresh.Ok());
        std::string why;
        EXPECT_TRUE(LoomTest::GraphComparison().Same(*recycled.graph, *fresh.graph, &why)) << why;
        // A node left over from an earlier read might have no reference leading to it, so the
        // counts are compared as well.
        EXPECT_EQ(recycled.graph->NodeCount(), fresh.graph->NodeCount());
        // This comes last because the graph is moved away; nothing may use recycled.graph
        // afterwards.
        reader.Recycle(std::move(*recycled.graph));
    }
    // A graph emptied and filled again holds only what the second filling put in.
    Graph g = LoomTest::ProfileGraphBuilder().Build(LoomTest::LargeProfile());
    g.Clear();
    EXPECT_EQ(g.NodeCount(), 0u);
    EXPECT_EQ(g.LayoutCount(), 0u);
    EXPECT_EQ(g.Root(), nullptr);
    g.SetRoot(g.NewString("again"));
    std::vector<std::uint8_t> again, fresh;
    ASSERT_TRUE(writer.Write(g, again));
    Graph one;
    one.SetRoot(one.NewString("again"));
    ASSERT_TRUE(writer.Write(one, fresh));
    // Equal bytes mean that no string, library or object id of the large profile is left in the
    // refilled graph's stream.
    EXPECT_EQ(again, fresh);
}

}  // namespace
