// Damaged and hostile streams: every one must fail cleanly with a reason, never crash, hang or balloon.
#include <gtest/gtest.h>

#include <random>

#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "support/nrbf_profile_fixture.h"
#include "support/nrbf_support.h"

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
// mallinfo2 reports on glibc's own allocator, which an address sanitizer build replaces, so the
// heap test is compiled only where its figures mean something.
#define PEGLOOM_MEASURE_HEAP 1
#endif

using namespace Loom::Nrbf;
using LoomTest::StreamBytes;
using RT = RecordType;

namespace {

std::vector<std::uint8_t> ProfileStream() {
    Graph g = LoomTest::ProfileGraphBuilder().Build(LoomTest::RichProfile());
    std::vector<std::uint8_t> out;
    Writer().Write(g, out);
    return out;
}

// A stream holding one class "A" of the given members, typed by the caller, then the values.
StreamBytes ClassOf(std::initializer_list<std::pair<std::string_view, std::uint8_t>> members,
                    std::initializer_list<std::uint8_t> extraInfo = {}) {
    // Writes everything up to the point where the first member value is due, so the caller appends
    // values and End. The class has object id 1, which makes it the root, and belongs to library
    // 2.
    StreamBytes s;
    s.Header()
        .Library(2)
        .Record(RT::ClassWithMembersAndTypes)
        .I32(1)
        .Str("A")
        .I32(static_cast<int>(members.size()));
    // The format puts all names before all type codes, hence two loops: a string "s" and a
    // primitive "n" give "s", "n", 1, 0.
    for (auto& m : members) s.Str(m.first);
    for (auto& m : members) s.U8(m.second);
    // Further type details follow the codes, and only for the types that need them: a primitive
    // adds its primitive type, such as 8 for Int32, and a class its name and library id.
    s.Raw(extraInfo);
    return s.I32(2).Raw({});
}

// Member type codes as they stand on the wire.
constexpr std::uint8_t kPrimitive = 0, kString = 1, kObject = 2, kClass = 4;

struct BadStream {
    // Only the pointers of name and reason are stored, so both must be string literals.
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;  // a part of the error's text
};

// Each stream is well formed up to its one defect, so the expected text shows that the reader
// stopped at that defect and not at some earlier accident. When adding a case, keep the ids and
// the library in order unless they are what is being tested. Some cases leave out End because the
// reader has to give up before it would get there.
std::vector<BadStream> BadStreams() {
    std::vector<BadStream> cases;
    auto add = [&cases](const char* name, const StreamBytes& s, const char* reason) {
        cases.push_back({name, s.bytes, reason});
    };
    auto header = [] { return StreamBytes().Header(); };
    // An array of strings with object id 1 as the root; the caller appends the elements.
    auto stringArray = [](std::int32_t length) {
        return StreamBytes().Header().Record(RT::ArraySingleString).I32(1).I32(length);
    };

    add("empty input", StreamBytes(), "ends early");
    add("no header", StreamBytes().Record(RT::BinaryObjectString).I32(1).Str("x").End(),
        "does not start with a header");
    // The four numbers are the root id, the header id and the major and minor version, so only the
    // 2 is out of place.
    add("version 2.0", StreamBytes().Record(RT::SerializedStreamHeader).I32(1).I32(-1).I32(2).I32(0).End(),
        "is not 1.0");
    add("root id 0", StreamBytes().Header(0).End(), "not positive");
    add("no MessageEnd", header().Record(RT::BinaryObjectString).I32(1).Str("x"), "before its MessageEnd");
    add("header twice", header().Header().End(), "cannot stand at the top level");

    // Lengths and counts past the end, and huge ones.
    add("string past the end", header().Record(RT::BinaryObjectString).I32(1).U8(50).Raw({'a', 'b'}),
        "runs past the end");
    // A string length is stored seven bits to a byte, with the high bit meaning that another byte
    // follows. Five bytes already hold 35 bits, more than a 31-bit length needs, so a sixth is
    // refused.
    add("string length of six bytes",
        header().Record(RT::BinaryObjectString).I32(1).Raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
        "five bytes");
    // Four bytes of seven set bits and a last one of 0x0F make 2^32-1, which would turn into -1 in
    // a signed 32-bit integer.
    add("string length above 2^31-1",
        header().Record(RT::BinaryObjectString).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), "above 2^31-1");
    // A million members are announced and no byte of them follows. The count has to be held
    // against the input left before room is made for them.
    add("member count past the end",
        header().Library(2).Record(RT::ClassWithMembersAndTypes).I32(1).Str("A").I32(1000000),
        "members runs past the end");
    add("negative member count",
        header().Library(2).Record(RT::ClassWithMembersAndTypes).I32(1).Str("A").I32(-1), "is negative");
    // At four bytes each this many elements would need almost 8 GiB, a product that does not fit
    // in 32 bits.
    add("Int32 array past the end", header().Record(RT::ArraySinglePrimitive).I32(1).I32(0x7FFFFFFF).U8(8),
        "runs past the end");
    // A Decimal is text with its own length, so there is no fixed element size to multiply by.
    // Each still takes at least one byte, which rules out 100 of them in the two bytes left.
    add("Decimal array past the end",
        header().Record(RT::ArraySinglePrimitive).I32(1).I32(100).U8(5).Str("1"), "runs past the end");
    // One short record stands for all the nulls here, so the length is consistent with the input
    // and nothing runs past its end. Only the memory budget can refuse this stream.
    add("2^31-1 nulls in one run",
        header()
            .Record(RT::ArraySingleObject)
            .I32(1)
            .I32(0x7FFFFFFF)
            .Record(RT::ObjectNullMultiple)
            .I32(0x7FFFFFFF)
            .End(),
        "more memory");
    add("negative array length", stringArray(-5), "is negative");
    add("rank 0", header().Record(RT::BinaryArray).I32(1).U8(2).I32(0), "not between 1 and 32");
    add("rank 33", header().Record(RT::BinaryArray).I32(1).U8(2).I32(33), "not between 1 and 32");
    add("single array of rank 2", header().Record(RT::BinaryArray).I32(1).U8(0).I32(2), "has rank 2");
    // 65536 times 65536 is 2^32, which wraps to 0 in 32 bits and would pass for an empty array.
    add("element count overflows", header().Record(RT::BinaryArray).I32(1).U8(2).I32(2).I32(65536).I32(65536),
        "more than 2^31-1");
    add("array shape 9", header().Record(RT::BinaryArray).I32(1).U8(9).I32(1), "shape 9");
    // The array has 10 elements and starts at index 2^31-1, so its last index would be 2^31+8,
    // beyond a signed 32-bit integer.
    add("lower bound overflows", header().Record(RT::BinaryArray).I32(1).U8(3).I32(1).I32(10).I32(0x7FFFFFFF),
        "overflows");
    add("element type 8", header().Record(RT::BinaryArray).I32(1).U8(0).I32(1).I32(1).U8(8),
        "element type 8");

    // References and ids.
    add("dangling reference", ClassOf({{"m", kObject}}).Record(RT::MemberReference).I32(7).End(),
        "does not define");
    add("reference to id 0", ClassOf({{"m", kObject}}).Record(RT::MemberReference).I32(0).End(),
        "not positive");
    add("reference to a negative id", ClassOf({{"m", kObject}}).Record(RT::MemberReference).I32(-3).End(),
        "not positive");
    add("duplicate string ids",
        stringArray(2)
            .Record(RT::BinaryObjectString)
            .I32(3)
            .Str("a")
            .Record(RT::BinaryObjectString)
            .I32(3)
            .Str("b")
            .End(),
        "defined twice");
    // The same defect with an id of a thousand million, far too large to serve as an index into a
    // table sized by the input.
    add("duplicate scattered ids",
        stringArray(2)
            .Record(RT::BinaryObjectString)
            .I32(1000000000)
            .Str("a")
            .Record(RT::BinaryObjectString)
            .I32(1000000000)
            .Str("b")
            .End(),
        "defined twice");
    add("duplicate class ids",
        header().Library(2).IntClass(1, "A", {"x"}).I32(0).IntClass(1, "B", {"y"}).I32(0).End(),
        "defined twice");
    // The member's reference to 1 is valid, as it names the class itself. The error comes from the
    // array that then claims the same id.
    add("array id equal to the root's",
        ClassOf({{"m", kObject}})
            .Record(RT::MemberReference)
            .I32(1)
            .Record(RT::ArraySingleString)
            .I32(1)
            .I32(0)
            .End(),
        "defined twice");
    add("object id 0", header().Record(RT::BinaryObjectString).I32(0).Str("x").End(), "object id 0");
    // The header names object 5 as the root but only object 1 follows, which cannot be known
    // before the whole stream has been read.
    add("root not in the stream",
        StreamBytes().Header(5).Record(RT::BinaryObjectString).I32(1).Str("x").End(), "root object 5");
    // The first number is the object's own id, the second the id of the object whose class
    // description it borrows. No object 5 came before it.
    add("ClassWithId before any description", header().Record(RT::ClassWithId).I32(1).I32(5).End(),
        "no earlier class record");
    add("unknown library", header().IntClass(1, "A", {"x"}, 9).I32(0).End(), "not defined before its use");
    add("library defined twice", header().Library(2).Library(2).End(), "defined twice");
    add("library id 0", header().Library(0).End(), "not positive");
    add("library without a name", header().Library(2, "").End(), "no name");

    // Records where they do not belong.
    add("top-level reference", header().Record(RT::MemberReference).I32(1).End(),
        "cannot stand at the top level");
    add("top-level null", header().Record(RT::ObjectNull).End(), "cannot stand at the top level");
    add("top-level primitive", header().Record(RT::MemberPrimitiveTyped).U8(8).I32(1).End(),
        "cannot stand at the top level");
    add("unknown record 99", header().U8(99).End(), "unknown record type 99");
    add("method call", header().Record(RT::MethodCall).End(), "not supported");
    add("array in place where a string was declared",
        ClassOf({{"s", kString}}).Record(RT::ArraySingleString).I32(3).I32(0).End(),
        "an array where String was declared");
    // An array written directly in the member's place must have its own elements resolved too: its
    // one element refers to an id 9 that does not exist.
    add("array in place with a dangling element",
        ClassOf({{"m", kObject}})
            .Record(RT::ArraySingleObject)
            .I32(3)
            .I32(1)
            .Record(RT::MemberReference)
            .I32(9)
            .End(),
        "does not define");
    add("array in place with the root's id",
        ClassOf({{"m", kObject}}).Record(RT::ArraySingleString).I32(1).I32(0).End(), "defined twice");
    add("array in place past the end",
        ClassOf({{"m", kObject}}).Record(RT::ArraySinglePrimitive).I32(3).I32(1000).U8(8).Raw({1, 2}),
        "runs past the end");
    add("header as a value", ClassOf({{"m", kObject}}).Header().End(), "where a value was expected");
    add("MessageEnd as a value", ClassOf({{"m", kObject}}).End(), "where a value was expected");
    // Three nulls for an array of two elements.
    add("null run past the array", stringArray(2).Record(RT::ObjectNullMultiple256).U8(3).End(),
        "passes the end");
    // The run of two covers "s", which may be null, and goes on to "n". A primitive member is
    // written as a bare value without a record, so no null can stand for it.
    add("null run over a primitive member",
        ClassOf({{"s", kString}, {"n", kPrimitive}}, {8}).Record(RT::ObjectNullMultiple256).U8(2).End(),
        "covers a primitive member");
    add("empty null run", stringArray(2).Record(RT::ObjectNullMultiple256).U8(0).End(), "zero nulls");
    add("negative null run", stringArray(2).Record(RT::ObjectNullMultiple).I32(-1).End(),
        "a run of -1 nulls");
    add("class where a string was declared",
        ClassOf({{"s", kString}}).Record(RT::ClassWithMembersAndTypes).I32(3).Str("B").I32(0).I32(2).End(),
        "a class instance where String was declared");
    add("primitive where a string was declared",
        stringArray(1).Record(RT::MemberPrimitiveTyped).U8(8).I32(1).End(),
        "a primitive where String was declared");
    // The reference points to the array itself. The id exists, so looking it up succeeds, and only
    // the type of what it finds is wrong.
    add("string slot refers to an array", stringArray(1).Record(RT::MemberReference).I32(1).End(),
        "needs a string but finds an array");

    // Bad values and types.
    add("Char of a bad lead byte", ClassOf({{"c", kPrimitive}}, {3}).U8(0xFF).End(), "not one UTF-8");
    // These three bytes would decode to U+D800, one half of a surrogate pair, which UTF-8 does not
    // allow.
    add("Char of a surrogate", ClassOf({{"c", kPrimitive}}, {3}).Raw({0xED, 0xA0, 0x80}).End(),
        "not valid UTF-8");
    add("Decimal with an exponent", ClassOf({{"d", kPrimitive}}, {5}).Str("1e5").End(), "not a decimal");
    // 0xC3 announces a two-byte character, but 0x28 is not a continuation byte.
    add("string of bad UTF-8", header().Record(RT::BinaryObjectString).I32(1).Str("\xC3\x28").End(),
        "not valid UTF-8");
    // 0xC0 0xAF spells "/" in two bytes where one is enough. UTF-8 accepts only the shortest form.
    add("string of overlong UTF-8", header().Record(RT::BinaryObjectString).I32(1).Str("\xC0\xAF").End(),
        "not valid UTF-8");
    add("primitive type 4", ClassOf({{"p", kPrimitive}}, {4}).End(), "primitive type 4");
    add("primitive type Null", ClassOf({{"p", kPrimitive}}, {17}).End(), "primitive type 17");
    add("primitive type String", ClassOf({{"p", kPrimitive}}, {18}).End(), "primitive type 18");
    add("member type 8", ClassOf({{"p", 8}}).End(), "member type 8");
    add("typed null primitive",
        header().Record(RT::ArraySingleObject).I32(1).I32(1).Record(RT::MemberPrimitiveTyped).U8(17).End(),
        "primitive type 17");
    // The extra bytes are a name of length 1, "B", and the library id 9 in little-endian order.
    // Only library 2 is defined.
    add("class type naming an unknown library", ClassOf({{"c", kClass}}, {1, 'B', 9, 0, 0, 0}).End(),
        "not defined before its use");
    return cases;
}

TEST(NrbfDamage, HandMadeStreamsFailWithTheirReason) {
    for (const BadStream& c : BadStreams()) {
        SCOPED_TRACE(c.name);
        ReadResult r = Reader().Read(c.bytes);
        ASSERT_FALSE(r.Ok());
        EXPECT_NE(r.error.reason.find(c.reason), std::string::npos) << r.error.Describe();
        // The offset may equal the size, for a stream that fails at its very end, but must not
        // point beyond it.
        EXPECT_LE(r.error.offset, c.bytes.size());
    }
}

TEST(NrbfDamage, ValidStreamsOfTheSameShapesRead) {
    // Near neighbours of the bad streams above, to show the checks are not simply refusing everything.
    struct Case {
        const char* name;
        StreamBytes stream;
    };
    // For instance, the null run covers exactly the three elements where the bad one covered three
    // of two, and the scattered id is defined once and then referred to. The nested class has a
    // negative id, which is allowed for an instance even though a reference to a negative id is
    // not.
    Case cases[] = {
        {"class and values",
         StreamBytes().Header().Library(2).IntClass(1, "A", {"x", "y"}).I32(3).I32(4).End()},
        {"forward reference", ClassOf({{"m", kObject}})
                                  .Record(RT::MemberReference)
                                  .I32(5)
                                  .Record(RT::BinaryObjectString)
                                  .I32(5)
                                  .Str("late")
                                  .End()},
        {"null run filling the array", StreamBytes()
                                           .Header()
                                           .Record(RT::ArraySingleString)
                                           .I32(1)
                                           .I32(3)
                                           .Record(RT::ObjectNullMultiple256)
                                           .U8(3)
                                           .End()},
        {"Char of three bytes", ClassOf({{"c", kPrimitive}}, {3}).Raw({0xE2, 0x82, 0xAC}).End()},
        {"negative decimal", ClassOf({{"d", kPrimitive}}, {5}).Str("-12.50").End()},
        {"scattered ids", StreamBytes()
                              .Header()
                              .Record(RT::ArraySingleString)
                              .I32(1)
                              .I32(2)
                              .Record(RT::BinaryObjectString)
                              .I32(1000000000)
                              .Str("a")
                              .Record(RT::MemberReference)
                              .I32(1000000000)
                              .End()},
        {"empty string array", StreamBytes().Header().Record(RT::ArraySingleString).I32(1).I32(0).End()},
        {"library before a nested class", ClassOf({{"m", kObject}})
                                              .Library(7, "Other")
                                              .Record(RT::ClassWithMembersAndTypes)
                                              .I32(-3)
                                              .Str("B")
                                              .I32(0)
                                              .I32(7)
                                              .End()},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult r = Reader().Read(c.stream.bytes);
        EXPECT_TRUE(r.Ok()) << r.error.Describe();
    }
}

TEST(NrbfDamage, TruncatedAtEveryByteFails) {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> streams = {{"profile", ProfileStream()}};
    for (const char* name : {"game_data.dat", "string_array.dat", "empty_string.dat", "primitives.dat",
                             "primitive_arrays.dat", "binary_arrays.dat"})
        streams.emplace_back(name, LoomTest::ReadBytes(LoomTest::SamplePath(name)));
    for (auto& [name, bytes] : streams) {
        SCOPED_TRACE(name);
        // The full read comes first to learn how many bytes belong to the stream. A cut made after
        // that point would lose only trailing bytes and still read well.
        ReadResult whole = Reader().Read(bytes);
        ASSERT_TRUE(whole.Ok()) << whole.error.Describe();
        for (std::size_t n = 0; n < whole.consumed; ++n) {
            // Passes a view of the first n bytes, without a copy. It starts at 0, the empty input,
            // and stops one byte short of the whole stream.
            ReadResult cut = Reader().Read(std::span(bytes.data(), n));
            ASSERT_FALSE(cut.Ok()) << "cut at " << n;
            ASSERT_FALSE(cut.error.reason.empty());
            ASSERT_LE(cut.error.offset, n);
        }
    }
}

// A chain of value-type instances, each nested in the one before, `depth` deep below the root.
std::vector<std::uint8_t> NestedChain(int depth) {
    StreamBytes s;
    s.Header()
        .Library(2)
        .Record(RT::ClassWithMembersAndTypes)
        .I32(1)
        .Str("Link")
        .I32(1)
        .Str("next")
        .U8(kClass);
    // The name and the first 2 complete the type of "next", a class "Link" from library 2; the
    // second 2 is the library of the root class. The value of the root's own "next" is then due,
    // which the loop supplies.
    s.Str("Link").I32(2).I32(2);
    // Each instance borrows the description of object 1 and so needs only a fresh id: -2, -3 and
    // so on. Its own "next" is the following round's record, and the null after the loop closes
    // the innermost one.
    for (int i = 0; i < depth; ++i) s.Record(RT::ClassWithId).I32(-(i + 2)).I32(1);
    return s.Record(RT::ObjectNull).End().bytes;
}

// The same with arrays: each the one element of the array before, written in place.
std::vector<std::uint8_t> NestedArrays(int depth) {
    StreamBytes s;
    s.Header().Record(RT::ArraySingleObject).I32(1).I32(1);
    // Each round opens an array of one element with the ids 2, 3 and so on, and the next round's
    // array is that element.
    for (int i = 0; i < depth; ++i) s.Record(RT::ArraySingleObject).I32(i + 2).I32(1);
    return s.Record(RT::ObjectNull).End().bytes;
}

TEST(NrbfDamage, NestingIsBounded) {
    for (auto chain : {NestedChain, NestedArrays}) {
        // The limit is inclusive: a chain of exactly kDefaultMaxDepth reads, and one level more is
        // refused.
        EXPECT_TRUE(Reader().Read(chain(kDefaultMaxDepth)).Ok());
        ReadResult deep = Reader().Read(chain(kDefaultMaxDepth + 1));
        ASSERT_FALSE(deep.Ok());
        EXPECT_NE(deep.error.reason.find("nest deeper"), std::string::npos) << deep.error.Describe();
        // Far deeper than any stack would take, had the depth not been checked.
        EXPECT_FALSE(Reader().Read(chain(200000)).Ok());
    }
}

TEST(NrbfDamage, MemoryIsBudgetedAgainstTheInputSize) {
    // A class of 100000 unnamed members: 200 kB on the wire, far more as a description.
    StreamBytes wide;
    wide.Header().Library(2).Record(RT::ClassWithMembersAndTypes).I32(1).Str("Wide").I32(100000);
    for (int i = 0; i < 100000; ++i) wide.Str("");
    for (int i = 0; i < 100000; ++i) wide.U8(kObject);
    // The stream stops after the library id, with no values and no End. The reason checked below
    // therefore shows that the budget refused it, not the missing rest.
    wide.I32(2);
    ReadResult r = Reader().Read(wide.bytes);
    ASSERT_FALSE(r.Ok());
    EXPECT_NE(r.error.reason.find("more memory"), std::string::npos) << r.error.Describe();

    // The same array of nulls is fine within the allowance, refused beyond it.
    auto nulls = [](std::int32_t n) {
        return StreamBytes()
            .Header()
            .Record(RT::ArraySingleObject)
            .I32(1)
            .I32(n)
            .Record(RT::ObjectNullMultiple)
            .I32(n)
            .End()
            .bytes;
    };
    // The count is a fixed four bytes, so both streams have the same size on the wire and get the
    // same budget. What differs is the memory asked for, 4096 elements against 1048576.
    EXPECT_TRUE(Reader().Read(nulls(4096)).Ok());
    EXPECT_FALSE(Reader().Read(nulls(1 << 20)).Ok());
    ReadOptions roomy;
    // 64 MiB for 2^20 elements, that is 64 bytes for each, which is enough to hold the array.
    roomy.memoryAllowance = 64 << 20;
    EXPECT_TRUE(Reader(roomy).Read(nulls(1 << 20)).Ok());
}

#ifdef PEGLOOM_MEASURE_HEAP
TEST(NrbfDamage, GraphsStayWithinTheirBudget) {
    // 20000 instances of one Boolean each: the smallest objects a stream can hold.
    StreamBytes tiny;
    tiny.Header().Library(2).Record(RT::ArraySingleObject).I32(1).I32(20000);
    // The first instance carries the class description, with member type primitive and primitive
    // type 1 for Boolean, then the library id and the value. Its object id 2 is what the later
    // ones refer to.
    tiny.Record(RT::ClassWithMembersAndTypes)
        .I32(2)
        .Str("B")
        .I32(1)
        .Str("b")
        .U8(kPrimitive)
        .U8(1)
        .I32(2)
        .U8(1);
    // Each further instance takes ten bytes: the record type, its own id, the id 2 of the
    // description and one Boolean. The ids run from 3 to 20001, so none repeats.
    for (int i = 1; i < 20000; ++i) tiny.Record(RT::ClassWithId).I32(i + 2).I32(2).U8(0);
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> streams = {
        {"profile", ProfileStream()},
        {"game_data", LoomTest::ReadBytes(LoomTest::SamplePath("game_data.dat"))},
        {"tiny instances", tiny.End().bytes},
    };
    ReadOptions options;
    for (auto& [name, bytes] : streams) {
        SCOPED_TRACE(name);
        // Taken after the input vectors have been built, so that they do not count.
        std::size_t before = mallinfo2().uordblks;
        ReadResult r = Reader(options).Read(bytes);
        ASSERT_TRUE(r.Ok()) << r.error.Describe();
        // Measured while r is still alive, so it gives what the finished graph holds on to, not
        // the peak reached during reading.
        std::size_t held = mallinfo2().uordblks - before;
        // The same two options that limit the reader make up the bound: an amount for each input
        // byte plus a fixed allowance. If the reader's estimates fall below what the heap really
        // hands out, this fails.
        EXPECT_LE(held, bytes.size() * options.memoryPerInputByte + options.memoryAllowance)
            << held << " bytes held";
    }
}
#endif

// Damages valid streams at random and accepts either outcome: a refusal that gives a reason, or a
// graph. A graph must then survive being written and read again unchanged, which shows that
// whatever the reader lets through is sound enough for the writer.
TEST(NrbfDamage, CorruptedStreamsNeverCrashAndWhatReadsWritesBack) {
    std::vector<std::vector<std::uint8_t>> seeds = {
        ProfileStream(), LoomTest::ReadBytes(LoomTest::SamplePath("game_data.dat")),
        LoomTest::ReadBytes(LoomTest::SamplePath("binary_arrays.dat"))};
    // The fixed seed gives the same edits in every run, so a failure can be repeated.
    std::mt19937 rng(7);
    int readable = 0;
    for (const auto& seed : seeds) {
        for (int round = 0; round < 600; ++round) {
            std::vector<std::uint8_t> bytes = seed;
            int edits = 1 + static_cast<int>(rng() % 4);
            for (int e = 0; e < edits; ++e) {
                // The modulo needs a buffer that is not empty. At most four bytes are erased in a
                // round, far fewer than a seed holds.
                std::size_t at = rng() % bytes.size();
                switch (rng() % 3) {
                    case 0:
                        bytes[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
                        break;
                    case 1:
                        bytes[at] = static_cast<std::uint8_t>(rng());
                        break;
                    default:
                        // Erasing moves everything behind it forward by one, so later lengths and
                        // ids are read from the wrong place, a kind of damage the other two edits
                        // do not cause directly.
                        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
                }
            }
            ReadResult r = Reader().Read(bytes);
            if (!r.Ok()) {
                ASSERT_FALSE(r.error.reason.empty());
                continue;
            }
            ++readable;
            std::vector<std::uint8_t> out;
            Writer w;
            ASSERT_TRUE(w.Write(*r.graph, out)) << w.Error();
            // The rewrite drops trailing bytes and unreachable objects, so its own budget may be smaller.
            ReadOptions roomy;
            roomy.memoryAllowance = std::size_t{256} << 20;
            ReadResult again = Reader(roomy).Read(out);
            ASSERT_TRUE(again.Ok()) << again.error.Describe();
            std::string why;
            // Compares the graphs and not the bytes, since a rewrite may differ from the damaged
            // input and still mean the same.
            ASSERT_TRUE(LoomTest::GraphComparison().Same(*r.graph, *again.graph, &why)) << why;
        }
    }
    EXPECT_GT(readable, 0) << "some edits (a changed number, say) leave a valid stream";
}

}  // namespace
