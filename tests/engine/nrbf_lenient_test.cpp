// Streams our writer never makes but .NET's readers accept, as other writers make them: each must read
// to the graph it stands for, and write back as one that reads the same.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "support/nrbf_support.h"

using namespace Loom::Nrbf;
using LoomTest::StreamBytes;
using RT = RecordType;

namespace {

// These bytes go into the stream right after the member names, one per member. Some bring extra
// type information with them: a primitive or primitive array names its element type, a system
// class its name, a class its name and library id. Object, object array and string array bring
// nothing.
constexpr std::uint8_t kPrimitive = 0, kObject = 2, kSystemClass = 3, kClass = 4, kObjectArray = 5,
                       kStringArray = 6, kPrimitiveArray = 7;
// Follows kPrimitive or kPrimitiveArray in a type description, and also precedes the value in a
// MemberPrimitiveTyped record.
constexpr std::uint8_t kBoolean = 1, kInt32 = 8;

// A value as short text: null, true, 7, "s", [elements], 2x2[elements], Name{member=value}.
std::string Show(const Value& v) {
    if (v.IsNull()) return "null";
    if (auto b = v.AsBoolean()) return *b ? "true" : "false";
    if (auto n = v.AsSigned()) return std::to_string(*n);
    // Primitives that are neither Boolean nor signed integers all become "?", so a value read with
    // such a type cannot match an expected text by accident.
    if (v.IsPrimitive()) return "?";
    if (const StringNode* s = v.AsString()) return "\"" + s->text + "\"";
    std::string out;
    if (const ArrayNode* a = v.AsArray()) {
        // Elements are kept in one flat run whatever the rank, so the lengths are the only sign of
        // shape: a 2 by 2 array prints as 2x2[1,2,3,4], a plain one of four as [1,2,3,4].
        if (a->Rank() > 1)
            for (std::size_t d = 0; d < a->Rank(); ++d) out += (d ? "x" : "") + std::to_string(a->lengths[d]);
        out += "[";
        for (std::size_t i = 0; i < a->elements.size(); ++i) out += (i ? "," : "") + Show(a->elements[i]);
        return out + "]";
    }
    // Null, primitives, strings and arrays have returned by now, so the node is taken to be a
    // class without a check. Shared nodes are printed again at each use and nothing remembers
    // visited ones, so the graph must have no cycles.
    const ClassNode* c = v.AsClass();
    out = c->TypeName() + "{";
    // Values and their names live apart, in the node and in its layout, and are matched by index.
    for (std::size_t i = 0; i < c->members.size(); ++i)
        out += (i ? "," : "") + c->layout->members[i].name + "=" + Show(c->members[i]);
    return out + "}";
}

// The root object "A" with one member "m" of the given type (its extra type information in `info`);
// the member's value follows.
StreamBytes Holder(std::uint8_t kind, const StreamBytes& info = {}) {
    StreamBytes s;
    s.Header().Library(2).Record(RT::ClassWithMembersAndTypes).I32(1).Str("A").I32(1).Str("m").U8(kind);
    // The extra type information belongs between the type byte and the library id, so it is
    // spliced in here and the id appended after it. Ids 1 and 2 are now used, which is why the
    // cases number their own objects from 3.
    s.bytes.insert(s.bytes.end(), info.bytes.begin(), info.bytes.end());
    return s.I32(2);
}

// Reads `bytes`, writes the graph back and reads that again: both reads must be the same graph.
std::optional<Graph> ReadAndRoundTrip(const std::vector<std::uint8_t>& bytes) {
    ReadResult r = Reader().Read(bytes);
    EXPECT_TRUE(r.Ok()) << r.error.Describe();
    // Without a first graph there is nothing to write or compare, so callers get nullopt and must
    // test for it. Later failures are only recorded, and the first graph is still returned.
    if (!r.Ok()) return std::nullopt;
    std::vector<std::uint8_t> out;
    Writer writer;
    EXPECT_TRUE(writer.Write(*r.graph, out)) << writer.Error();
    ReadResult again = Reader().Read(out);
    EXPECT_TRUE(again.Ok()) << again.error.Describe();
    std::string why;
    if (again.Ok()) {
        // The comparison needs both graphs intact, so it has to come before the first one is moved
        // out below.
        EXPECT_TRUE(LoomTest::GraphComparison().Same(*r.graph, *again.graph, &why)) << why;
    }
    return std::move(r.graph);
}

// Runs five streams with six byte values each. A path pairs a builder that places the byte with a
// finder that fetches the resulting value from the root, so the loop needs to know nothing about
// the stream's shape.
TEST(NrbfLenient, AnyBooleanByteButZeroIsTrueOnEveryPath) {
    // Each path the reader takes to a Boolean, with the byte `b` as the value, and where the value lands.
    struct Path {
        const char* name;
        std::function<StreamBytes(std::uint8_t)> stream;
        std::function<Value(const Value& root)> find;
    };
    // Describes class "B" with one Boolean member and stops after the library id, so the caller
    // must append the value byte next.
    auto boolClass = [](std::int32_t id) {
        StreamBytes s;
        s.Record(RT::ClassWithMembersAndTypes).I32(id).Str("B").I32(1).Str("b").U8(kPrimitive).U8(kBoolean);
        return s.I32(2);
    };
    // The index is captured by value because the returned lambda outlives this call.
    auto element = [](std::size_t i) {
        return [i](const Value& root) { return root.AsArray()->elements[i]; };
    };
    // Takes the first stream by value and returns the extended copy, so a caller can go on
    // chaining the value byte and the end record.
    auto append = [](StreamBytes s, const StreamBytes& tail) {
        s.bytes.insert(s.bytes.end(), tail.bytes.begin(), tail.bytes.end());
        return s;
    };
    const Path paths[] = {
        {"a class of Booleans only",
         [&](std::uint8_t b) { return append(StreamBytes().Header().Library(2), boolClass(1)).U8(b).End(); },
         [](const Value& root) { return root.AsClass()->Get("b"); }},
        {"a run of ClassWithId records",
         [&](std::uint8_t b) {
             // Three elements: object 2 describes the class and holds false, then objects 3 and 4
             // borrow its description through metadata id 2 and hold `b` and true. The byte under
             // test is thus the middle element, index 1. Object 2 and library 2 share a number, so
             // the reader has to keep the two kinds of id apart.
             StreamBytes s = StreamBytes().Header().Library(2).Record(RT::ArraySingleObject).I32(1).I32(3);
             return append(s, boolClass(2))
                 .U8(0)
                 .Record(RT::ClassWithId)
                 .I32(3)
                 .I32(2)
                 .U8(b)
                 .Record(RT::ClassWithId)
                 .I32(4)
                 .I32(2)
                 .U8(1)
                 .End();
         },
         [](const Value& root) { return root.AsArray()->elements[1].AsClass()->Get("b"); }},
        {"a class of mixed members",
         [](std::uint8_t b) {
             // Type bytes for both members come first, then the extra information, which only the
             // primitive has. The values follow in member order: a null record for "o", then `b`
             // as a bare byte with no record around it.
             return StreamBytes()
                 .Header()
                 .Library(2)
                 .Record(RT::ClassWithMembersAndTypes)
                 .I32(1)
                 .Str("M")
                 .I32(2)
                 .Str("o")
                 .Str("b")
                 .U8(kObject)
                 .U8(kPrimitive)
                 .U8(kBoolean)
                 .I32(2)
                 .Record(RT::ObjectNull)
                 .U8(b)
                 .End();
         },
         [](const Value& root) { return root.AsClass()->Get("b"); }},
        {"a Boolean array",
         [](std::uint8_t b) {
             // Elements of a primitive array are bare bytes after a single element type. The first
             // is fixed at 1, so `b` is looked up at index 1.
             return StreamBytes()
                 .Header()
                 .Record(RT::ArraySinglePrimitive)
                 .I32(1)
                 .I32(2)
                 .U8(kBoolean)
                 .U8(1)
                 .U8(b)
                 .End();
         },
         element(1)},
        {"a typed primitive in an object array",
         [](std::uint8_t b) {
             // An object array has no common element type, so the primitive comes in a record that
             // names its own type before the value.
             return StreamBytes()
                 .Header()
                 .Record(RT::ArraySingleObject)
                 .I32(1)
                 .I32(1)
                 .Record(RT::MemberPrimitiveTyped)
                 .U8(kBoolean)
                 .U8(b)
                 .End();
         },
         element(0)},
    };
    for (const Path& path : paths) {
        // Zero and one are the usual encodings. The others would give a different answer if the
        // reader compared with 1, looked at the lowest bit alone (0x02, 0x80) or tested for a
        // positive signed byte (0x80, 0xFF).
        for (std::uint8_t b : {0x00, 0x01, 0x02, 0x7F, 0x80, 0xFF}) {
            SCOPED_TRACE(std::string(path.name) + ", byte " + std::to_string(b));
            std::optional<Graph> g = ReadAndRoundTrip(path.stream(b).bytes);
            // The failure is already recorded, so the next byte still gets its turn.
            if (!g) continue;
            // Read as the Boolean itself, so that it compares and writes back as .NET's true.
            EXPECT_EQ(path.find(Value::Of(g->Root())), Value::Boolean(b != 0));
        }
    }
}

TEST(NrbfLenient, RecordsOfEveryKindMayStandInPlaceOfAValue) {
    struct Case {
        const char* name;
        StreamBytes stream;
        const char* root;  // Show of the root
    };
    // Each value sits where a reference could have stood. In the jagged case, array 3 has rank 1
    // and length 1 and its only element is the whole record of array 4, holding 5, hence [[5]]. In
    // the last case "B" is described by the first element with x=1, and the member of "A" reuses
    // that description through metadata id 2 with x=2.
    const Case cases[] = {
        {"ArraySinglePrimitive as a primitive array member",
         Holder(kPrimitiveArray, StreamBytes().U8(kInt32))
             .Record(RT::ArraySinglePrimitive)
             .I32(3)
             .I32(2)
             .U8(kInt32)
             .I32(7)
             .I32(-1)
             .End(),
         "A{m=[7,-1]}"},
        {"ArraySingleObject as an object array member",
         Holder(kObjectArray)
             .Record(RT::ArraySingleObject)
             .I32(3)
             .I32(2)
             .Record(RT::BinaryObjectString)
             .I32(4)
             .Str("x")
             .Record(RT::ObjectNull)
             .End(),
         "A{m=[\"x\",null]}"},
        {"ArraySingleString as a string array member, its entries shared",
         Holder(kStringArray)
             .Record(RT::ArraySingleString)
             .I32(3)
             .I32(2)
             .Record(RT::BinaryObjectString)
             .I32(4)
             .Str("a")
             .Record(RT::MemberReference)
             .I32(4)
             .End(),
         "A{m=[\"a\",\"a\"]}"},
        {"BinaryArray of a class as a member of its array class",
         Holder(kClass, StreamBytes().Str("B[]").I32(2))
             .Record(RT::BinaryArray)
             .I32(3)
             .U8(static_cast<std::uint8_t>(ArrayShape::Single))
             .I32(1)
             .I32(1)
             .U8(kClass)
             .Str("B")
             .I32(2)
             .IntClass(4, "B", {"x"})
             .I32(3)
             .End(),
         "A{m=[B{x=3}]}"},
        {"rectangular BinaryArray as a system class member",
         Holder(kSystemClass, StreamBytes().Str("System.Int32[,]"))
             .Record(RT::BinaryArray)
             .I32(3)
             .U8(static_cast<std::uint8_t>(ArrayShape::Rectangular))
             .I32(2)
             .I32(2)
             .I32(2)
             .U8(kPrimitive)
             .U8(kInt32)
             .I32(1)
             .I32(2)
             .I32(3)
             .I32(4)
             .End(),
         "A{m=2x2[1,2,3,4]}"},
        {"jagged BinaryArray as an object member, its row in place too",
         Holder(kObject)
             .Record(RT::BinaryArray)
             .I32(3)
             .U8(static_cast<std::uint8_t>(ArrayShape::Jagged))
             .I32(1)
             .I32(1)
             .U8(kPrimitiveArray)
             .U8(kInt32)
             .Record(RT::ArraySinglePrimitive)
             .I32(4)
             .I32(1)
             .U8(kInt32)
             .I32(5)
             .End(),
         "A{m=[[5]]}"},
        {"an array as an array's element",
         StreamBytes()
             .Header()
             .Record(RT::ArraySingleObject)
             .I32(1)
             .I32(2)
             .Record(RT::ArraySingleString)
             .I32(2)
             .I32(1)
             .Record(RT::BinaryObjectString)
             .I32(3)
             .Str("s")
             .Record(RT::ObjectNull)
             .End(),
         "[[\"s\"],null]"},
        {"ClassWithId as a member",
         StreamBytes()
             .Header()
             .Library(2)
             .Record(RT::ArraySingleObject)
             .I32(1)
             .I32(2)
             .IntClass(2, "B", {"x"})
             .I32(1)
             .Record(RT::ClassWithMembersAndTypes)
             .I32(3)
             .Str("A")
             .I32(1)
             .Str("m")
             .U8(kObject)
             .I32(2)
             .Record(RT::ClassWithId)
             .I32(4)
             .I32(2)
             .I32(2)
             .End(),
         "[B{x=1},A{m=B{x=2}}]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Graph> g = ReadAndRoundTrip(c.stream.bytes);
        if (g) {
            EXPECT_EQ(Show(Value::Of(g->Root())), c.root);
        }
    }
}

// The array is written inside "m" under id 5 and "n" refers to that id, so the reader must
// register objects met in place just as it does those at the top level.
TEST(NrbfLenient, AnArrayInPlaceIsAnObjectReferencesShare) {
    StreamBytes s;
    s.Header().Library(2).Record(RT::ClassWithMembersAndTypes).I32(1).Str("A").I32(2).Str("m").Str("n");
    s.U8(kObject).U8(kObject).I32(2);
    s.Record(RT::ArraySinglePrimitive)
        .I32(5)
        .I32(1)
        .U8(kInt32)
        .I32(9)
        .Record(RT::MemberReference)
        .I32(5)
        .End();
    std::optional<Graph> g = ReadAndRoundTrip(s.bytes);
    ASSERT_TRUE(g);
    const ClassNode* root = Value::Of(g->Root()).AsClass();
    // Checked first, because two null members would also compare equal below.
    ASSERT_TRUE(root->Get("m").AsArray());
    // Compares node addresses, not contents: a second array that also held 9 would fail.
    EXPECT_EQ(root->Get("m").AsNode(), root->Get("n").AsNode());
}

TEST(NrbfLenient, BytesAfterMessageEndAreNotRead) {
    const std::vector<std::uint8_t> stream =
        StreamBytes().Header().Record(RT::ArraySingleString).I32(1).I32(1).Record(RT::ObjectNull).End().bytes;
    // The tails range from junk to a complete second stream, so neither an invalid record nor a
    // perfectly valid one after the end may influence the result.
    const std::vector<std::vector<std::uint8_t>> tails = {
        {0xFF, 0xFF, 0xFF}, {static_cast<std::uint8_t>(RT::SerializedStreamHeader)}, stream, {0}};
    for (const auto& tail : tails) {
        SCOPED_TRACE(tail.size());
        std::vector<std::uint8_t> bytes = stream;
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        ReadResult r = Reader().Read(bytes);
        ASSERT_TRUE(r.Ok()) << r.error.Describe();
        // The count stops just after the end record, leaving out the tail, so a caller can tell
        // where the message finished.
        EXPECT_EQ(r.consumed, stream.size());
        EXPECT_EQ(Show(Value::Of(r.graph->Root())), "[null]");
    }
}

}  // namespace
