// The writer on graphs built in code: what it refuses, and that everything it writes reads back the same.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "support/nrbf_profile_fixture.h"
#include "support/nrbf_support.h"

using namespace Loom::Nrbf;
using RT = RecordType;

namespace {

const TypeInfo kInt = TypeInfo::Primitive(PrimitiveType::Int32);

// The result of one WriteAndRead. If reading failed, graph is empty, so tests that look into it
// assert on it first.
struct RoundTrip {
    std::vector<std::uint8_t> bytes;
    std::vector<RecordInfo> records;
    std::optional<Graph> graph;

    // The order is that of the stream, starting with the header, so a test can compare the whole
    // list or index into it.
    std::vector<RT> Types() const {
        std::vector<RT> t;
        for (const RecordInfo& r : records) t.push_back(r.type);
        return t;
    }
};

// Writes the graph, reads the bytes back with a record trace and checks that both graphs are the
// same. Failures are reported without stopping, since a function that returns a value cannot use
// ASSERT.
RoundTrip WriteAndRead(const Graph& g) {
    RoundTrip rt;
    Writer w;
    EXPECT_TRUE(w.Write(g, rt.bytes)) << w.Error();
    ReadOptions options;
    options.records = &rt.records;
    ReadResult r = Reader(options).Read(rt.bytes);
    EXPECT_TRUE(r.Ok()) << r.error.Describe();
    if (r.Ok()) {
        std::string why;
        EXPECT_TRUE(LoomTest::GraphComparison().Same(g, *r.graph, &why)) << why;
        // The move has to follow the comparison, which still needs the graph inside r.
        rt.graph = std::move(r.graph);
    }
    return rt;
}

// A class "Box" of one member declared `type`, holding `value`, as the root.
Graph Box(const TypeInfo& type, std::function<Value(Graph&)> value) {
    // The callback receives this graph so that the nodes it creates belong to it; the writer
    // refuses nodes of another graph.
    Graph g;
    const ClassLayout* layout = g.AddLayout({"Box", g.AddLibrary("Game"), true, {{"v", type}}});
    ClassNode* box = g.NewClass(layout);
    // No type check happens here, which lets the refusal cases build a member whose value
    // contradicts its declaration.
    box->Set("v", value(g));
    g.SetRoot(box);
    return g;
}

TEST(NrbfWriter, RefusesGraphsItCannotWriteFaithfully) {
    // Declared outside the cases so that its string is still alive during the write. The refusal
    // is then about ownership and not about a pointer gone bad.
    Graph other;
    struct Case {
        const char* name;
        std::function<Graph()> build;
        const char* reason;
    };
    // Each reason is a piece of the expected message, so the wording around it may change without
    // breaking the case.
    const Case cases[] = {
        {"no root", [] { return Graph{}; }, "no root"},
        {"Int32 member holding null", [] { return Box(kInt, [](Graph&) { return Value{}; }); },
         "declared Int32 but holds null"},
        {"Int32 member holding an Int64", [] { return Box(kInt, [](Graph&) { return Value::Int64(1); }); },
         "declared Int32 but holds a primitive Int64"},
        {"String member holding a class",
         [] {
             // The instance itself is well formed, a system class without members, so the String
             // declaration is the only thing to object to.
             return Box(TypeInfo::String(), [](Graph& g) {
                 return Value::Of(g.NewClass(g.AddLayout({"X", nullptr, true, {}})));
             });
         },
         "declared String but holds an instance of X"},
        {"String member holding a primitive",
         [] { return Box(TypeInfo::String(), [](Graph&) { return Value::Int32(5); }); }, "declared String"},
        {"array member holding a string",
         [] { return Box(TypeInfo::StringArray(), [](Graph& g) { return Value::Of(g.NewString("s")); }); },
         "declared StringArray but holds a string"},
        {"string of invalid UTF-8",
         [] { return Box(TypeInfo::String(), [](Graph& g) { return Value::Of(g.NewString("\xFF")); }); },
         "not valid UTF-8"},
        {"Char of a lone surrogate",
         [] {
             // 0xD800 is the first half of a UTF-16 pair. A Char is written as UTF-8, which has no
             // form for a half on its own.
             return Box(TypeInfo::Primitive(PrimitiveType::Char), [](Graph&) { return Value::Char(0xD800); });
         },
         "lone surrogate"},
        {"Decimal that is not a number",
         [] {
             // NewDecimal takes the text as given. The comma in place of a point is noticed only
             // by the writer.
             return Box(TypeInfo::Primitive(PrimitiveType::Decimal),
                        [](Graph& g) { return g.NewDecimal("1,5"); });
         },
         "not a decimal"},
        {"member declared as primitive Null",
         [] {
             // Value and declaration agree here, so the usual mismatch check has nothing to find;
             // the declared type itself must be refused.
             return Box(TypeInfo::Primitive(PrimitiveType::Null),
                        [](Graph&) { return Value::Raw(PrimitiveType::Null, 0); });
         },
         "cannot be"},
        {"class type without a library",
         [] { return Box(TypeInfo::Class("Y", nullptr), [](Graph&) { return Value{}; }); },
         "names no library"},
        {"node of another graph",
         [&other] {
             StringNode* foreign = nullptr;
             for (int i = 0; i < 3; ++i) foreign = other.NewString("far");
             return Box(TypeInfo::String(), [foreign](Graph&) { return Value::Of(foreign); });
         },
         "another graph"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph g = c.build();
        Writer w;
        // The vector starts with three bytes so that the last check means something: a failed
        // write has to clear old content too, not just add nothing.
        std::vector<std::uint8_t> out = {1, 2, 3};
        EXPECT_FALSE(w.Write(g, out));
        EXPECT_NE(w.Error().find(c.reason), std::string::npos) << w.Error();
        EXPECT_TRUE(out.empty()) << "no half stream is left behind";
    }
}

TEST(NrbfWriter, EveryPrimitiveRoundTripsBitForBit) {
    Graph g;
    const TypeInfo any = TypeInfo::Object();
    // Mostly the ends of each range, plus values that are easily lost. Negative zero and NaN need
    // their exact bits kept, the Chars take one, two and three bytes in UTF-8, and the DateTime
    // has kind bits above its ticks. The long decimal is the lowest .NET can hold, and 0.0001 has
    // a scale but a single significant digit.
    std::vector<Value> values = {
        Value::Boolean(true),
        Value::Byte(255),
        Value::SByte(-128),
        Value::Int16(-32768),
        Value::UInt16(65535),
        Value::Int32(std::numeric_limits<std::int32_t>::min()),
        Value::UInt32(0xFFFFFFFF),
        Value::Int64(std::numeric_limits<std::int64_t>::min()),
        Value::UInt64(0xFFFFFFFFFFFFFFFF),
        Value::Single(-0.0f),
        Value::Single(std::numeric_limits<float>::quiet_NaN()),
        Value::Double(1e300),
        Value::Double(-std::numeric_limits<double>::infinity()),
        Value::Char(u'A'),
        Value::Char(u'\u00e9'),
        Value::Char(u'\u20ac'),
        Value::Char(u'\uffff'),
        Value::TimeSpan(-1),
        Value::DateTime(0x4000000000000001ULL),
        g.NewDecimal("-79228162514264337593543950335"),
        g.NewDecimal("0.0001"),
    };
    // An array of Object says nothing about its elements, so each primitive is written with a type
    // tag of its own.
    ArrayNode* objects = g.NewArray(any, static_cast<std::int32_t>(values.size()));
    std::copy(values.begin(), values.end(), objects->elements.begin());
    g.SetRoot(objects);
    RoundTrip rt = WriteAndRead(g);
    ASSERT_TRUE(rt.graph);
    const ArrayNode* back = Value::Of(rt.graph->Root()).AsArray();
    ASSERT_EQ(back->elements.size(), values.size());
    // Value equality has to go by stored bits for this to pass, because as a floating-point number
    // NaN would not equal itself.
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(back->elements[i], values[i]) << i;

    // The same values as typed members and as primitive arrays take the untagged encodings.
    for (const Value& v : values) {
        SCOPED_TRACE(std::string(Name(v.Type())));
        // A decimal is created anew from its text in each graph that holds it, while the other
        // primitives are copied as they are.
        Graph box = Box(TypeInfo::Primitive(v.Type()), [&](Graph& b) {
            return v.Type() == PrimitiveType::Decimal ? b.NewDecimal(std::string(*v.AsDecimal())) : v;
        });
        WriteAndRead(box);
        Graph array;
        // Element 0 keeps the default NewArray gives it, so each type is also tried with its
        // default beside the chosen value.
        ArrayNode* a = array.NewArray(TypeInfo::Primitive(v.Type()), 2);
        a->elements[1] =
            v.Type() == PrimitiveType::Decimal ? array.NewDecimal(std::string(*v.AsDecimal())) : v;
        array.SetRoot(a);
        RoundTrip arrayRt = WriteAndRead(array);
        // Index 0 is the stream header, so index 1 is the root's own record.
        EXPECT_EQ(arrayRt.Types()[1], RT::ArraySinglePrimitive);
    }
}

TEST(NrbfWriter, NullRunsTakeTheShortestRecord) {
    struct Case {
        std::int32_t nulls;
        std::vector<RT> records;  // after the array record
    };
    // The lengths sit on the edges between the record kinds. A single null has its own record, 255
    // is the most a one-byte count can hold, and 256 needs the form with a four-byte count.
    const Case cases[] = {
        {1, {RT::ObjectNull}},
        {2, {RT::ObjectNullMultiple256}},
        {255, {RT::ObjectNullMultiple256}},
        {256, {RT::ObjectNullMultiple}},
        {60000, {RT::ObjectNullMultiple}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nulls);
        Graph g;
        // The two extra slots put a string on either side of the run. For 256 nulls the array has
        // 258 elements.
        ArrayNode* a = g.NewArray(TypeInfo::String(), c.nulls + 2);
        a->elements[0] = Value::Of(g.NewString("first"));
        // The repeat becomes a MemberReference, which shows that the run ended at the right slot
        // and did not take in the last element.
        a->elements.back() = a->elements[0];
        g.SetRoot(a);
        RoundTrip rt = WriteAndRead(g);
        std::vector<RT> expected = {RT::SerializedStreamHeader, RT::ArraySingleString,
                                    RT::BinaryObjectString};
        expected.insert(expected.end(), c.records.begin(), c.records.end());
        expected.insert(expected.end(), {RT::MemberReference, RT::MessageEnd});
        EXPECT_EQ(rt.Types(), expected);
    }
}

TEST(NrbfWriter, SharingAndCyclesSurvive) {
    Graph g;
    const Library* lib = g.AddLibrary("Game");
    // The member type refers to Node by name and library, so a class can have members of its own
    // type before its layout exists.
    const ClassLayout* nodeLayout = g.AddLayout(
        {"Node", lib, true, {{"next", TypeInfo::Class("Node", lib)}, {"tag", TypeInfo::Object()}}});
    ClassNode* a = g.NewClass(nodeLayout);
    ClassNode* b = g.NewClass(nodeLayout);
    ClassNode* self = g.NewClass(nodeLayout);
    self->valueType = true;  // a value type that contains itself is written in place once, then referred to
    StringNode* shared = g.NewString("shared");
    // a and b point at each other, so the writer must refer back to a rather than follow the links
    // without end.
    a->Set("next", Value::Of(b));
    b->Set("next", Value::Of(a));
    a->Set("tag", Value::Of(shared));
    b->Set("tag", Value::Of(self));
    self->Set("next", Value::Of(self));
    self->Set("tag", Value::Of(shared));
    g.SetRoot(a);
    RoundTrip rt = WriteAndRead(g);
    ASSERT_TRUE(rt.graph);
    ClassNode* ra = Value::Of(rt.graph->Root()).AsClass();
    ClassNode* rb = ra->Get("next").AsClass();
    // Address checks show that the cycle closes on the same nodes; a reader that made copies would
    // fail here even with equal contents.
    EXPECT_EQ(rb->Get("next").AsClass(), ra);
    ClassNode* rself = rb->Get("tag").AsClass();
    EXPECT_EQ(rself->Get("next").AsClass(), rself);
    EXPECT_EQ(rself->Get("tag").AsString(), ra->Get("tag").AsString());
    std::vector<RT> types = rt.Types();
    // The string is used by a and by self but written once; its other use is a reference.
    EXPECT_EQ(std::count(types.begin(), types.end(), RT::BinaryObjectString), 1);
}

TEST(NrbfWriter, UntypedClassesTagTheirPrimitives) {
    Graph g;
    // The false flag and the empty member types give a class that lists only member names. The
    // null library makes it a system class, so no library record is written for it.
    const ClassLayout* sys = g.AddLayout({"System.Thing", nullptr, false, {{"n", {}}, {"s", {}}}});
    const ClassLayout* own = g.AddLayout({"Game.Thing", g.AddLibrary("Game"), false, {{"inner", {}}}});
    ClassNode* inner = g.NewClass(sys);
    // With no declared type to go by, the Int16 must be written as MemberPrimitiveTyped, which
    // names its type along with its value.
    inner->Set("n", Value::Int16(-4));
    inner->Set("s", Value::Of(g.NewString("text")));
    ClassNode* outer = g.NewClass(own);
    // inner is not a value type, so outer holds a reference and the instance follows as a record
    // of its own.
    outer->Set("inner", Value::Of(inner));
    g.SetRoot(outer);
    RoundTrip rt = WriteAndRead(g);
    // Traced through: the header, the library of outer, outer with its reference to inner, then
    // inner with its tagged number and its string in place, and the end.
    EXPECT_EQ(rt.Types(),
              (std::vector<RT>{RT::SerializedStreamHeader, RT::BinaryLibrary, RT::ClassWithMembers,
                               RT::MemberReference, RT::SystemClassWithMembers, RT::MemberPrimitiveTyped,
                               RT::BinaryObjectString, RT::MessageEnd}));
}

TEST(NrbfWriter, ArraysOfEveryShape) {
    Graph g;
    const Library* lib = g.AddLibrary("Game");
    const ClassLayout* holder = g.AddLayout({"Holder", lib, true, {}});
    std::vector<MemberInfo> members;
    std::vector<Value> values;
    // Adds a declaration and its value together, so that entry i of members always describes entry
    // i of values.
    auto add = [&](const char* name, TypeInfo type, ArrayNode* a) {
        members.push_back({name, type});
        values.push_back(Value::Of(a));
    };
    // Two rows and three columns with indices -1 to 0 and 5 to 7, so a negative lower bound is
    // covered. The flat element count is still 2 * 3 = 6.
    std::int32_t dims[] = {2, 3}, lows[] = {-1, 5};
    ArrayNode* rect = g.NewArray(ArrayShape::RectangularOffset, kInt, dims, lows);
    for (std::size_t i = 0; i < rect->elements.size(); ++i)
        rect->elements[i] = Value::Int32(static_cast<int>(i) * 10);
    add("rect", TypeInfo::SystemClass("System.Int32[,]"), rect);
    // Three elements with indices 7 to 9, all left null. The same length is reused below for the
    // jagged array, which takes no lower bounds.
    std::int32_t one[] = {3}, low[] = {7};
    add("offset", TypeInfo::SystemClass("System.String[]"),
        g.NewArray(ArrayShape::SingleOffset, TypeInfo::String(), one, low));
    ArrayNode* jagged = g.NewArray(ArrayShape::Jagged, TypeInfo::PrimitiveArray(PrimitiveType::Byte), one);
    jagged->elements[0] = Value::Of(g.NewArray(TypeInfo::Primitive(PrimitiveType::Byte), 4));
    // Rows 0 and 2 are one inner array and row 1 stays null, so sharing and null are both tried
    // inside a jagged array.
    jagged->elements[2] = jagged->elements[0];
    add("jagged", TypeInfo::SystemClass("System.Byte[][]"), jagged);
    add("empty", TypeInfo::ObjectArray(), g.NewArray(TypeInfo::Object(), 0));
    ArrayNode* classes = g.NewArray(TypeInfo::Class("Holder", lib), 2);
    add("classes", TypeInfo::Class("Holder[]", lib), classes);
    std::int32_t cube[] = {2, 2, 2};
    add("cube", TypeInfo::ObjectArray(), g.NewArray(ArrayShape::Rectangular, TypeInfo::Object(), cube));
    // The member list is known only once all the arrays are added, so the finished layout is a
    // copy of the first with its members filled in. No object is made from the first one.
    ClassLayout full = *holder;
    full.members = members;
    ClassNode* root = g.NewClass(g.AddLayout(full));
    // Values are copied by position, which fits because the layout's members were collected in the
    // same order.
    std::copy(values.begin(), values.end(), root->members.begin());
    // Closes a cycle from the root through its own array back to the root.
    classes->elements[1] = Value::Of(root);
    g.SetRoot(root);
    WriteAndRead(g);

    // Lower bounds need a shape that carries them.
    ArrayNode* bad = g.NewArray(ArrayShape::Rectangular, kInt, dims, lows);
    g.SetRoot(bad);
    Writer w;
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(w.Write(g, out));
    EXPECT_NE(w.Error().find("lower bounds"), std::string::npos) << w.Error();
}

TEST(NrbfWriter, DepthLimitMatchesTheReaders) {
    // Builds a root with depth structs nested inside it, one within the other; the innermost has a
    // null next.
    auto chain = [](int depth) {
        Graph g;
        const Library* lib = g.AddLibrary("Game");
        const ClassLayout* link = g.AddLayout({"Link", lib, true, {{"next", TypeInfo::Class("Link", lib)}}});
        ClassNode* root = g.NewClass(link);
        ClassNode* at = root;
        for (int i = 0; i < depth; ++i) {
            ClassNode* next = g.NewClass(link);
            // In-place structs are what makes the records nest. As ordinary objects the links
            // would be references and the depth would not grow.
            next->valueType = true;
            at->Set("next", Value::Of(next));
            at = next;
        }
        g.SetRoot(root);
        return g;
    };
    // The limit itself must pass in both writer and reader, and one level more must be refused. A
    // looser writer could produce streams that a reader with default options rejects.
    WriteAndRead(chain(kDefaultMaxDepth));
    Writer w;
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(w.Write(chain(kDefaultMaxDepth + 1), out));
    EXPECT_NE(w.Error().find("nest deeper"), std::string::npos) << w.Error();
}

TEST(NrbfWriter, AReusedWriterWritesWhatAFreshOneDoes) {
    Graph big = LoomTest::ProfileGraphBuilder().Build(LoomTest::LargeProfile());
    Graph small = LoomTest::ProfileGraphBuilder().Build(LoomTest::RichProfile());
    Writer reused;
    std::vector<std::uint8_t> a, b, fresh;
    ASSERT_TRUE(reused.Write(big, a));
    // The large graph goes first, so ids or tables left from it would show up as different bytes
    // in the small one's stream.
    ASSERT_TRUE(reused.Write(small, b));
    ASSERT_TRUE(Writer().Write(small, fresh));
    EXPECT_EQ(b, fresh);
}

}  // namespace
