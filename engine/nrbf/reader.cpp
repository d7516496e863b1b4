/*
 * Turns an MS-NRBF byte stream into a graph of class instances, arrays and strings, or stops at
 * the first error and keeps its offset and reason. After a reset, the header is read, then
 * top-level records until MessageEnd; references are filled in last, since one may name an object
 * that comes later in the stream. Class and array readers create their node first and then fill
 * its slots, recursing for records written in place. They share a cursor into the input, a memory
 * budget charged before nodes are created, and a sticky failure: false means the error is already
 * recorded, so callers just pass it up.
 */
#include "engine/nrbf/reader.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/nrbf/text.h"

namespace Loom::Nrbf {

namespace {

// Held in 64 bits so that products and sums of 32-bit values can be compared with it before they
// are narrowed.
constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// True for bytes of the form 10xxxxxx, 0x80 to 0xBF, which follow the lead byte in UTF-8.
bool IsContinuation(std::uint8_t b) {
    return (b & 0xC0) == 0x80;
}

// Fewest bytes one primitive of this type takes on the wire.
std::size_t MinSize(PrimitiveType t) {
    // An ASCII character takes one byte and others up to three; this is a lower bound, used to
    // refuse impossible array lengths before allocating.
    if (t == PrimitiveType::Char) return 1;
    if (t == PrimitiveType::Decimal) return 2;  // a length byte and one digit
    return FixedSize(t);
}

// The records ReadClass accepts. ClassWithId borrows its layout from an earlier record; the other
// four carry their own.
bool IsClassRecord(RecordType t) {
    switch (t) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return true;
        default:
            return false;
    }
}

bool IsArrayRecord(RecordType t) {
    return t == RecordType::BinaryArray || t == RecordType::ArraySinglePrimitive ||
           t == RecordType::ArraySingleObject || t == RecordType::ArraySingleString;
}

// Only chooses between two error messages: bytes 18 to 20 and those above 22 are reported as
// unknown, while a known record in the wrong place is reported by name.
bool IsKnownRecord(std::uint8_t b) {
    return b <= 17 || b == 21 || b == 22;
}

// Shifted by one so that 0 stays free to mean "no demand"; Resolve takes the one off again to name
// the kind.
constexpr std::uint8_t Expect(NodeKind k) {
    return static_cast<std::uint8_t>(k) + 1;
}

// What a reference from a slot of this declared type must point at: NodeKind + 1, or 0 for anything.
// Class-typed slots take anything: a member declared as a base class or interface may hold a string or an
// array (.NET types a List's _items as the class "T[]").
std::uint8_t Expectation(const TypeInfo& t) {
    switch (t.kind) {
        case BinaryType::String:
            return Expect(NodeKind::String);
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
        case BinaryType::PrimitiveArray:
            return Expect(NodeKind::Array);
        default:
            return 0;
    }
}

std::string_view KindName(NodeKind k) {
    switch (k) {
        case NodeKind::Class:
            return "a class instance";
        case NodeKind::Array:
            return "an array";
        case NodeKind::String:
            return "a string";
    }
    return "an object";
}

}  // namespace

// The offset is as a rule where the failing record starts, not the byte inside it at which reading
// stopped.
std::string ReadError::Describe() const {
    return "at byte " + std::to_string(offset) + ": " + reason;
}

// A reader can be used again and again: each call resets everything the last one left. The result
// holds either a graph and the bytes consumed, or an error.
ReadResult Reader::Read(std::span<const std::uint8_t> bytes) {
    Reset(bytes);
    ReadResult result;
    if (ReadStream()) {
        // Counts up to and including the MessageEnd byte. Input after that is not looked at, so a
        // caller can continue from there.
        result.consumed = static_cast<std::size_t>(_pos - _begin);
        result.graph.emplace(std::move(_graph));
        // A moved-from graph is not to be relied on, so the reader goes back to a fresh one.
        _graph = Graph{};
    } else {
        result.error = _error;
        _graph.Clear();  // its memory serves the next read
    }
    return result;
}

// Takes over a graph the caller has finished with, to reuse its memory. Nodes and values from it
// must not be used afterwards.
void Reader::Recycle(Graph&& graph) {
    _graph = std::move(graph);
    _graph.Clear();
}

void Reader::Reset(std::span<const std::uint8_t> bytes) {
    _begin = bytes.data();
    _pos = _begin;
    _end = _begin + bytes.size();
    _recordStart = 0;
    // Saturating: allowance + size * perByte, in 64 bits.
    std::uint64_t cap = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t size = bytes.size(), perByte = _options.memoryPerInputByte;
    // The first test avoids dividing by zero, and the division finds an overflow without causing
    // one. With perByte 0 the budget is the allowance alone; with 10 bytes of input and perByte 50
    // it is 500 plus the allowance.
    std::uint64_t scaled = perByte && size > cap / perByte ? cap : size * perByte;
    _budget = scaled > cap - _options.memoryAllowance ? cap : scaled + _options.memoryAllowance;
    _used = 0;
    _failed = false;
    _error = {};
    _rootId = 0;
    _graph.Clear();
    _libraries.clear();
    _metadata.clear();
    // These entries point at layouts of the graph just cleared, and ids start afresh in each
    // stream, so a leftover entry would match the wrong class.
    _recentMetadata = {};
    _nextRecent = 0;
    _fixedBytes.clear();
    _allInt32.clear();
    _pending.clear();
    // Points at a type interned in the earlier graph, so it must not outlive the clearing above.
    _lastArrayType = nullptr;
    _lastArrayLibrary = 0;
    // An empty range, low above high, so that the first id taken in by min and max sets both ends.
    _lowId = std::numeric_limits<std::int32_t>::max();
    _highId = std::numeric_limits<std::int32_t>::min();
}

// Keeps the first failure only; later ones, raised while callers unwind, do not overwrite it. It
// returns false so that a reader can report and leave in one statement.
bool Reader::FailWith(std::initializer_list<ReasonPart> parts) {
    if (!_failed) {
        _failed = true;
        _error.offset = _recordStart;
        _error.reason = JoinReason(parts);
    }
    return false;
}

bool Reader::OverBudget() {
    return Fail("the stream needs more memory than its size allows (", _budget, " bytes)");
}

bool Reader::CutShort(std::size_t n) {
    return Fail("the stream ends early: ", n, " more bytes needed, ", Left(), " left");
}

// After true, `out` is zero or more, so callers may cast it to an unsigned size.
bool Reader::ReadCount(std::int32_t& out, std::string_view what) {
    if (!ReadInt32(out)) return false;
    if (out < 0) return Fail(what, " is negative (", out, ")");
    return true;
}

// The length comes in groups of seven bits, lowest group first, with the top bit set on every byte
// but the last: 0xAC 0x02 is 0x2C + (2 << 7) = 300. The view points into the input and is not a
// copy, so it lasts only as long as those bytes.
bool Reader::ReadLengthPrefixed(std::string_view& out) {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        std::uint8_t b;
        if (!ReadByte(b)) return false;
        // The fifth byte supplies bits 28 and up, and only three of them fit below 2^31. A set
        // continuation bit also makes it exceed 0x07, so this test ends the loop at five bytes.
        if (i == 4 && b > 0x07) return Fail("a string length is above 2^31-1 or longer than five bytes");
        length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) break;
    }
    // Must come before the view is made and the cursor moved, or both could pass the end of the
    // input.
    if (length > Left()) return Fail("a string of ", length, " bytes runs past the end of the stream");
    out = std::string_view(reinterpret_cast<const char*>(_pos), length);
    _pos += length;
    if (!IsValidUtf8(out)) return Fail("a string is not valid UTF-8");
    return true;
}

// Charges the budget before copying, so a long string cannot allocate past it.
bool Reader::ReadString(std::string& out) {
    std::string_view view;
    if (!ReadLengthPrefixed(view) || !Charge(view.size())) return false;
    out.assign(view);
    return true;
}

// `out` is assigned before it is checked, so it means something only when this returns true.
bool Reader::ReadPrimitiveType(PrimitiveType& out) {
    std::uint8_t b;
    if (!ReadByte(b)) return false;
    out = static_cast<PrimitiveType>(b);
    if (!IsValuePrimitive(out)) return Fail("primitive type ", b, " is not valid here");
    return true;
}

// Decodes one to three bytes of UTF-8 into one UTF-16 unit. For 0xE2 0x82 0xAC the lead gives 2,
// then (2 << 6) | 0x02 = 130, then (130 << 6) | 0x2C = 0x20AC.
bool Reader::ReadChar(Value& out) {
    std::uint8_t b;
    if (!ReadByte(b)) return false;
    if (b < 0x80) {
        out = Value::Char(b);
        return true;
    }
    // A four-byte lead is refused because its character needs two UTF-16 units; a stray
    // continuation byte also ends up as 0 here.
    std::size_t n = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 0;
    if (n == 0) return Fail("a Char is not one UTF-8 encoded UTF-16 unit");
    // Covers the bytes the loop looks at through _pos[i], which has no bounds check of its own.
    if (!Need(n - 1)) return false;
    std::uint32_t cp = b & (n == 2 ? 0x1F : 0x0F);
    for (std::size_t i = 0; i < n - 1; ++i) {
        if (!IsContinuation(_pos[i])) return Fail("a Char is not valid UTF-8");
        cp = (cp << 6) | (_pos[i] & 0x3F);
    }
    _pos += n - 1;
    // Refuses overlong forms and surrogates. 0xC1 0x81 would decode to 0x41, which has a one-byte
    // form and is below the 0x80 that two bytes must reach.
    if (cp < (n == 2 ? 0x80u : 0x800u) || (cp >= 0xD800 && cp <= 0xDFFF))
        return Fail("a Char is not valid UTF-8");
    out = Value::Char(static_cast<char16_t>(cp));
    return true;
}

// A Decimal travels as text and is passed to the graph as text, so no digits are lost in a
// conversion.
bool Reader::ReadDecimal(Value& out) {
    std::string_view text;
    if (!ReadLengthPrefixed(text)) return false;
    if (!IsDecimalText(text)) return Fail("a Decimal is not a decimal number: \"", text, "\"");
    if (!Charge(sizeof(std::string) + text.size())) return false;
    out = _graph.NewDecimal(std::string(text));
    return true;
}

bool Reader::ReadPrimitive(PrimitiveType type, Value& out) {
    switch (type) {
        case PrimitiveType::Char:
            return ReadChar(out);
        case PrimitiveType::Decimal:
            return ReadDecimal(out);
        case PrimitiveType::Boolean: {
            std::uint8_t b;
            if (!ReadByte(b)) return false;
            out = Value::Boolean(b != 0);  // any byte but 0 is true, as .NET reads it
            return true;
        }
        default: {
            std::size_t size = FixedSize(type);
            // A size of 0 means the type has no fixed width; Char and Decimal, which vary in
            // length, were handled above.
            if (size == 0) return Fail("primitive type ", static_cast<int>(type), " is not valid");
            if (!Need(size)) return false;
            // The load fills the unused high bytes with zeros, so an Int32 of -1 arrives as the
            // bits 0x00000000FFFFFFFF, with no sign extension.
            out = Value::Raw(type, LoadLittle(_pos, size));
            _pos += size;
            return true;
        }
    }
}

// Reads the bare values of a primitive array, which have no record byte between them.
bool Reader::ReadPrimitives(PrimitiveType type, std::span<Value> out) {
    std::size_t size = FixedSize(type);
    // Types of varying length must be walked one at a time. Boolean goes the same way because each
    // nonzero byte has to become 1, which the raw loads below would not do.
    if (size == 0 || type == PrimitiveType::Boolean) {
        for (Value& v : out)
            if (!ReadPrimitive(type, v)) return false;
        return true;
    }
    if (!Need(size * out.size())) return false;  // the caller has checked this fits
    // The width is a template argument, so each load is compiled for a fixed size and the switch
    // runs once per array, not once per element.
    auto run = [&]<std::size_t N>() {
        for (Value& v : out) {
            v = Value::Raw(type, LoadLittle<N>(_pos));
            _pos += N;
        }
    };
    switch (size) {
        case 1:
            run.template operator()<1>();
            break;
        case 2:
            run.template operator()<2>();
            break;
        case 4:
            run.template operator()<4>();
            break;
        default:
            run.template operator()<8>();
    }
    return true;
}

// Needs a fresh Reset. The loop ends only at MessageEnd or on an error; running out of bytes
// counts as an error.
bool Reader::ReadStream() {
    if (!ReadHeader()) return false;
    for (;;) {
        // Set before the end test, so that a missing MessageEnd is reported at the point where it
        // was expected.
        _recordStart = static_cast<std::size_t>(_pos - _begin);
        if (Left() == 0) return Fail("the stream ends before its MessageEnd record");
        std::uint8_t b = *_pos++;
        if (b == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
            Trace(RecordType::MessageEnd, 0, 0, 0);
            break;
        }
        if (!ReadTopLevel(static_cast<RecordType>(b))) return false;
    }
    // Waits until the last record, when each id the stream defines is known, so forward references
    // and cycles need no special care.
    return Resolve();
}

// The root id is only stored here; whether such an object exists is not known until Resolve. The
// header id is read to keep the cursor in step and is used for nothing but the trace.
bool Reader::ReadHeader() {
    std::uint8_t type;
    if (!ReadByte(type)) return false;
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
        return Fail("not an MS-NRBF stream: it does not start with a header record");
    std::int32_t headerId, major, minor;
    if (!ReadInt32(_rootId) || !ReadInt32(headerId) || !ReadInt32(major) || !ReadInt32(minor)) return false;
    if (major != 1 || minor != 0) return Fail("format version ", major, ".", minor, " is not 1.0");
    if (_rootId <= 0) return Fail("the root id ", _rootId, " is not positive");
    Trace(RecordType::SerializedStreamHeader, _rootId, headerId, 0);
    return true;
}

// Reads one record that belongs to no slot. The node it yields is dropped here: the graph owns it,
// and references and the root find it by id.
bool Reader::ReadTopLevel(RecordType type) {
    auto b = static_cast<std::uint8_t>(type);
    if (type == RecordType::BinaryLibrary) return ReadLibrary(0);
    if (IsClassRecord(type)) {
        ClassNode* node;
        // False marks an instance that stands on its own; those written inside a slot are read
        // with true.
        return ReadClass(type, 0, false, node);
    }
    if (type == RecordType::BinaryObjectString) {
        StringNode* node;
        return ReadStringRecord(0, node);
    }
    if (IsArrayRecord(type)) {
        ArrayNode* node;
        return ReadArray(type, 0, node);
    }
    if (type == RecordType::MethodCall || type == RecordType::MethodReturn)
        return Fail("method call and return records are not supported");
    if (!IsKnownRecord(b)) return Fail("unknown record type ", b);
    // Nulls, references and boxed primitives end up here: they only make sense as the content of a
    // slot.
    return Fail(Name(type), " cannot stand at the top level");
}

// Reached from the top level and also from ReadValue, since a library may be declared just before
// the value that needs it. The depth serves the trace alone.
bool Reader::ReadLibrary(int depth) {
    std::int32_t id;
    std::string name;
    if (!ReadInt32(id) || !ReadString(name)) return false;
    if (id <= 0) return Fail("library id ", id, " is not positive");
    if (name.empty()) return Fail("library ", id, " has no name");
    // An id keeps one meaning for the whole stream. ReadElementType relies on this when it takes
    // equal ids for equal libraries.
    if (_libraries.count(id)) return Fail("library id ", id, " is defined twice");
    if (!Charge(sizeof(Library) + 64)) return false;
    _libraries.emplace(id, _graph.AddLibrary(name));
    Trace(RecordType::BinaryLibrary, id, 0, depth);
    return true;
}

// Libraries must come before their use, unlike objects, whose references may point forward.
bool Reader::LookUpLibrary(std::int32_t id, const Library*& out) {
    auto it = _libraries.find(id);
    if (it == _libraries.end()) return Fail("library id ", id, " is not defined before its use");
    out = it->second;
    return true;
}

// Reads what follows a type's kind byte: a primitive type, a class name, a class name with a
// library id, or nothing.
bool Reader::ReadTypeInfo(BinaryType kind, TypeInfo& out) {
    // `kind` has to be passed by value: ReadLayout passes m.type.kind along with m.type, and this
    // line wipes the latter.
    out = TypeInfo{};
    out.kind = kind;
    switch (kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return ReadPrimitiveType(out.primitive);
        case BinaryType::SystemClass:
            return ReadString(out.className);
        case BinaryType::Class: {
            std::int32_t library;
            return ReadString(out.className) && ReadInt32(library) && LookUpLibrary(library, out.library);
        }
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
            return true;
    }
    return Fail("member type ", static_cast<int>(kind), " is not valid");
}

// Reads a class description in wire order: object id, name, member count, member names, then the
// types if the record has them, then the library id if it has one.
bool Reader::ReadLayout(RecordType type, std::int32_t& objectId, const ClassLayout*& out) {
    ClassLayout layout;
    std::int32_t count;
    if (!ReadInt32(objectId) || !ReadString(layout.name) || !ReadCount(count, "a member count")) return false;
    // Each member name takes at least its length byte, so a count above the bytes left cannot be
    // honest. Checking here stops a few bytes from asking for a huge member table.
    if (static_cast<std::size_t>(count) > Left())
        return Fail("a class of ", count, " members runs past the end of the stream");
    if (!Charge(sizeof(ClassLayout) + static_cast<std::uint64_t>(count) * sizeof(MemberInfo))) return false;
    layout.members.resize(static_cast<std::size_t>(count));
    for (MemberInfo& m : layout.members)
        if (!ReadString(m.name)) return false;
    layout.typed =
        type == RecordType::ClassWithMembersAndTypes || type == RecordType::SystemClassWithMembersAndTypes;
    if (layout.typed) {
        // One check for the kind bytes, which the loop then reads without further tests.
        if (!Need(layout.members.size())) return false;
        for (MemberInfo& m : layout.members) {
            std::uint8_t b = *_pos++;
            if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
                return Fail("member type ", b, " is not valid");
            m.type.kind = static_cast<BinaryType>(b);
        }
        // A second pass, because the kind bytes of all members come first and their details follow
        // in the same order.
        for (MemberInfo& m : layout.members)
            if (!ReadTypeInfo(m.type.kind, m.type)) return false;
    }
    // The system class records carry no library id, so their layout keeps a null library.
    if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
        std::int32_t library;
        if (!ReadInt32(library) || !LookUpLibrary(library, layout.library)) return false;
    }
    out = _graph.AddLayout(std::move(layout));
    // Works out how many bytes an instance takes when all its members have a fixed size: Int32,
    // Int32 and Boolean give 4 + 4 + 1 = 9. One String member, or a record without types, rules
    // this out.
    std::uint32_t fixed = 0;
    bool allFixed = out->typed;
    for (const MemberInfo& m : out->members) {
        std::size_t size = m.type.kind == BinaryType::Primitive ? FixedSize(m.type.primitive) : 0;
        allFixed = allFixed && size;
        fixed += static_cast<std::uint32_t>(size);
    }
    // This table and the next are indexed by layout->index, so each layout added to the graph must
    // push exactly one entry to both. A 0 sends instances down the general path; a class without
    // members gets 0 too, and there simply has no slots to fill.
    _fixedBytes.push_back(allFixed ? fixed : 0);
    // The size test alone is not enough, since other types are also four bytes wide; the scan
    // confirms that each member really is Int32.
    _allInt32.push_back(allFixed && fixed == 4 * out->members.size() &&
                        std::all_of(out->members.begin(), out->members.end(), [](const MemberInfo& m) {
                            return m.type.primitive == PrimitiveType::Int32;
                        }));
    // Later ClassWithId records look the layout up under this object's id. An id used twice by
    // such records is caught here, other repeats in Resolve.
    if (!_metadata.emplace(objectId, out).second) return Fail("object id ", objectId, " is defined twice");
    return true;
}

// Looks in a few recent entries before the map, since instances of one class tend to come
// together. Returns null for an unknown id and does not remember the miss.
const ClassLayout* Reader::FindMetadata(std::int32_t id) {
    for (const RecentMetadata& recent : _recentMetadata)
        if (recent.layout && recent.id == id) return recent.layout;
    auto it = _metadata.find(id);
    if (it == _metadata.end()) return nullptr;
    // The counter modulo the table size picks the entries in turn, so the one written longest ago
    // is replaced. Copies stay true because a map entry is not changed during a read.
    _recentMetadata[_nextRecent++ % _recentMetadata.size()] = {id, it->second};
    return it->second;
}

// Reads one instance: finds or reads its layout, creates the node, then fills its members. `out`
// is set before the members are read, so callers use it only after true.
bool Reader::ReadClass(RecordType type, int depth, bool valueType, ClassNode*& out) {
    std::int32_t objectId, ref = 0;
    const ClassLayout* layout;
    if (type == RecordType::ClassWithId) {
        if (!ReadInt32(objectId) || !ReadInt32(ref)) return false;
        layout = FindMetadata(ref);
        if (!layout)
            return Fail("ClassWithId refers to metadata ", ref, ", which no earlier class record carries");
    } else if (!ReadLayout(type, objectId, layout)) {
        return false;
    }
    // Nodes built in code have id 0, and Resolve uses 0 for "no duplicate found". Negative ids are
    // let through.
    if (objectId == 0) return Fail("object id 0 is not valid");
    // Finding the library's id is a walk over the whole map, so it is done only when records are
    // traced. For ClassWithId, `ref` stays the metadata id.
    if (_options.records) {
        if (layout->library && type != RecordType::ClassWithId)
            for (auto& [id, lib] : _libraries)
                if (lib == layout->library) ref = id;
        Trace(type, objectId, ref, depth, layout->name);
    }
    if (!Charge(sizeof(ClassNode) + std::uint64_t{layout->members.size()} * sizeof(Value))) return false;
    ClassNode* node = _graph.NewBlankClass(layout);
    node->id = objectId;
    // Resolve sizes and indexes its table by the range of noted ids; a node left out could fall
    // outside that table.
    NoteId(objectId);
    node->valueType = valueType;
    out = node;
    if (std::uint32_t fixed = _fixedBytes[layout->index])
        return ReadFixedMembers(*layout, fixed, node->members);
    const auto& members = layout->members;
    // Members count as one level deeper than their object. The last argument is false because each
    // member has its own type.
    return ReadValues(
        node->members, [&members](std::size_t i) -> const TypeInfo& { return members[i].type; }, depth + 1,
        false);
}

// The common case of small structs: one bounds check for the whole instance.
bool Reader::ReadFixedMembers(const ClassLayout& layout, std::size_t bytes, std::span<Value> out) {
    if (!Need(bytes)) return false;
    DecodeFixed(layout, _pos, out);
    _pos += bytes;
    return true;
}

// Members that are all fixed-size primitives, from `src`, which holds them all.
void Reader::DecodeFixed(const ClassLayout& layout, const std::uint8_t* src, std::span<Value> out) {
    // There are no bounds checks here: the caller must have made sure that `src` holds all the
    // members.
    for (std::size_t i = 0; i < out.size(); ++i) {
        PrimitiveType p = layout.members[i].type.primitive;
        std::uint64_t bits;
        switch (FixedSize(p)) {
            case 1:
                bits = *src++;
                // Makes any nonzero byte 1, in agreement with ReadPrimitive.
                if (p == PrimitiveType::Boolean) bits = bits != 0;
                break;
            case 2:
                bits = LoadLittle<2>(src);
                src += 2;
                break;
            case 4:
                bits = LoadLittle<4>(src);
                src += 4;
                break;
            default:
                bits = LoadLittle<8>(src);
                src += 8;
        }
        out[i] = Value::Raw(p, bits);
    }
}

// The text is still a view into the input, so it is copied into the node, which may outlive those
// bytes.
bool Reader::ReadStringRecord(int depth, StringNode*& out) {
    std::int32_t id;
    std::string_view text;
    if (!ReadInt32(id) || !ReadLengthPrefixed(text)) return false;
    if (id == 0) return Fail("object id 0 is not valid");
    if (!Charge(sizeof(StringNode) + text.size())) return false;
    Trace(RecordType::BinaryObjectString, id, 0, depth);
    out = _graph.NewString(std::string(text));
    out->id = id;
    NoteId(id);
    return true;
}

// Creates the node with its slots but does not fill them. Lengths must be zero or more and their
// product at most 2^31-1, so the multiplication below cannot wrap.
bool Reader::NewArray(std::int32_t id, ArrayShape shape, const TypeInfo* interned,
                      std::span<const std::int32_t> lengths, std::span<const std::int32_t> lowerBounds,
                      ArrayNode*& out) {
    const TypeInfo& type = *interned;
    if (id == 0) return Fail("object id 0 is not valid");
    std::uint64_t count = 1;
    for (std::int32_t n : lengths) count *= static_cast<std::uint64_t>(n);  // checked to fit by the caller
    // Refuses a primitive array before allocating it: a million Int32 values need 4,000,000 bytes,
    // so with 100 left it fails here. Other element types cannot be checked this way, since one
    // short null run can fill a great many slots; for them the budget is the limit.
    if (type.kind == BinaryType::Primitive && count * MinSize(type.primitive) > Left())
        return Fail("an array of ", count, " ", Name(type.primitive),
                    " values runs past the end of the stream");
    if (!Charge(sizeof(ArrayNode) + std::uint64_t{lengths.size()} * 8 + count * sizeof(Value))) return false;
    out = _graph.NewArrayOf(shape, interned, lengths, lowerBounds);
    if (!out) return Fail("the array's dimensions are not valid");
    out->id = id;
    NoteId(id);
    return true;
}

// Reads all that comes before the elements: id, shape, rank, lengths, lower bounds if the shape
// has them, and element type. The node is made last, when all of this is known.
bool Reader::ReadBinaryArrayHeader(std::int32_t& id, ArrayNode*& out, int depth) {
    std::uint8_t shapeByte;
    std::int32_t rank;
    if (!ReadInt32(id) || !ReadByte(shapeByte) || !ReadInt32(rank)) return false;
    if (shapeByte > static_cast<std::uint8_t>(ArrayShape::RectangularOffset))
        return Fail("array shape ", shapeByte, " is not valid");
    auto shape = static_cast<ArrayShape>(shapeByte);
    if (rank < 1 || static_cast<std::size_t>(rank) > Graph::kMaxRank)
        return Fail("array rank ", rank, " is not between 1 and 32");
    if (!IsRectangular(shape) && rank != 1) return Fail("a single or jagged array has rank ", rank);
    // Lower bounds start as zeros, which is what shapes without offsets pass on.
    std::int32_t lengths[Graph::kMaxRank], lowerBounds[Graph::kMaxRank] = {};
    auto dims = static_cast<std::size_t>(rank);
    std::int64_t count = 1;
    for (std::size_t i = 0; i < dims; ++i) {
        if (!ReadCount(lengths[i], "an array length")) return false;
        // Testing after each step keeps the product in 64 bits, as both factors are below 2^31.
        // Lengths 65536 and 32768 give 2^31 and are refused; a length of 0 makes the whole count
        // 0.
        count *= lengths[i];
        if (count > kMaxInt) return Fail("an array has more than 2^31-1 elements");
    }
    if (HasOffsets(shape)) {
        for (std::size_t i = 0; i < dims; ++i) {
            if (!ReadInt32(lowerBounds[i])) return false;
            // The highest index is the lower bound plus length minus 1. A bound of 2147483647 is
            // fine with length 1, but length 2 would need index 2^31.
            if (static_cast<std::int64_t>(lowerBounds[i]) + lengths[i] - 1 > kMaxInt)
                return Fail("an array's lower bound ", lowerBounds[i], " overflows");
        }
    }
    std::uint8_t kind;
    if (!ReadByte(kind)) return false;
    if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
        return Fail("element type ", kind, " is not valid");
    const TypeInfo* type;
    if (!ReadElementType(static_cast<BinaryType>(kind), type)) return false;
    Trace(RecordType::BinaryArray, id, 0, depth);
    return NewArray(id, shape, type, {lengths, dims}, {lowerBounds, dims}, out);
}

namespace {

// A length-prefixed string's bytes, or false when they are not all there; reports nothing.
bool PeekLengthPrefixed(const std::uint8_t* p, const std::uint8_t* end, std::string_view& out,
                        const std::uint8_t*& after) {
    // Works on its own pointer and leaves the reader's cursor alone, so that after false the
    // ordinary path can read the same bytes again and report what is wrong.
    std::uint32_t length = 0;
    for (int i = 0; i < 5; ++i) {
        if (p == end) return false;
        std::uint8_t b = *p++;
        length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
            if (length > static_cast<std::size_t>(end - p)) return false;
            out = std::string_view(reinterpret_cast<const char*>(p), length);
            after = p + length;
            return true;
        }
    }
    return false;
}

}  // namespace

// Arrays of one class follow each other (a list's array per stage): the element class is parsed and
// checked once, and later arrays that name it in the same bytes share it.
bool Reader::ReadElementType(BinaryType kind, const TypeInfo*& out) {
    // Only class types repeat a name worth saving. The remembered type is the last one read by
    // this method, so a BinaryArray of another kind in between turns the shortcut off once.
    if (_lastArrayType && _lastArrayType->kind == kind &&
        (kind == BinaryType::Class || kind == BinaryType::SystemClass)) {
        std::string_view name;
        const std::uint8_t* after;
        // A name equal to one already accepted needs no second UTF-8 check, copy or charge.
        if (PeekLengthPrefixed(_pos, _end, name, after) && name == _lastArrayType->className) {
            if (kind == BinaryType::SystemClass) {
                _pos = after;
                out = _lastArrayType;
                return true;
            }
            // The same name in another library is another class, so the id must match as well.
            // Without four bytes left, the slow path reports the short stream.
            if (_end - after >= 4 && static_cast<std::int32_t>(LoadLittle<4>(after)) == _lastArrayLibrary) {
                _pos = after + 4;
                out = _lastArrayType;
                return true;
            }
        }
    }
    TypeInfo type;
    // Read here and not through ReadTypeInfo because the shortcut needs the library's id, while
    // TypeInfo keeps only the pointer.
    if (kind == BinaryType::Class) {
        std::int32_t library;
        if (!ReadString(type.className) || !ReadInt32(library) || !LookUpLibrary(library, type.library))
            return false;
        type.kind = kind;
        _lastArrayLibrary = library;
    } else if (!ReadTypeInfo(kind, type)) {
        return false;
    }
    // The graph holds one shared copy per type, so the pointer stays good for later arrays of this
    // read.
    out = _lastArrayType = _graph.Intern(type);
    return true;
}

// Handles both the general array record and the three short forms, which have one dimension and
// state little or nothing about the element type. `array` is to be used only after true.
bool Reader::ReadArray(RecordType type, int depth, ArrayNode*& array) {
    std::int32_t id;
    if (type == RecordType::BinaryArray) {
        if (!ReadBinaryArrayHeader(id, array, depth)) return false;
    } else {
        std::int32_t length;
        if (!ReadInt32(id) || !ReadCount(length, "an array length")) return false;
        TypeInfo element = type == RecordType::ArraySingleString ? TypeInfo::String() : TypeInfo::Object();
        if (type == RecordType::ArraySinglePrimitive) {
            element.kind = BinaryType::Primitive;
            if (!ReadPrimitiveType(element.primitive)) return false;
        }
        Trace(type, id, 0, depth);
        std::int32_t lengths[] = {length};
        if (!NewArray(id, ArrayShape::Single, _graph.Intern(element), lengths, {}, array)) return false;
    }
    return ReadElements(*array, depth + 1);
}

// Primitive elements are stored bare, one after the other; elements of other types are each a
// record or part of a null run.
bool Reader::ReadElements(ArrayNode& array, int depth) {
    const TypeInfo& type = *array.elementType;
    if (type.kind == BinaryType::Primitive) return ReadPrimitives(type.primitive, array.elements);
    return ReadValues(
        array.elements, [&type](std::size_t) -> const TypeInfo& { return type; }, depth, true);
}

// Fills the slots of an object or array in order. Each turn stores one primitive, takes a batch of
// small structs, or reads one record, which may be a null run covering several slots. `uniform`
// says that all slots share one type, as in an array.
template <class TypeOf>
bool Reader::ReadValues(std::span<Value> slots, TypeOf typeOf, int depth, bool uniform) {
    std::size_t n = slots.size();
    for (std::size_t i = 0; i < n;) {
        const TypeInfo& type = typeOf(i);
        if (type.kind == BinaryType::Primitive) {
            if (!ReadPrimitive(type.primitive, slots[i])) return false;
            ++i;
            continue;
        }
        // Class members may differ in type, so only the current slot is offered; an array offers
        // all that remain.
        if (std::size_t run = ReadFixedStructs(slots.subspan(i, uniform ? n - i : 1), type, depth)) {
            i += run;
            continue;
        }
        // A result of 0 means either "not my case" or an error, and only this flag tells them
        // apart.
        if (_failed) return false;
        std::int32_t run = 0;
        if (!ReadValue(type, slots[i], depth, run)) return false;
        if (run == 0) {
            ++i;
            continue;
        }
        // With 3 slots left, a run of 5 fails here, before the loop could write past the end.
        if (static_cast<std::size_t>(run) > n - i)
            return Fail("a run of ", run, " nulls passes the end of its object");
        for (std::size_t k = i; k < i + static_cast<std::size_t>(run); ++k) {
            // A primitive member has no record of its own and cannot be null, so a run that
            // reaches one is out of step with the layout.
            if (typeOf(k).kind == BinaryType::Primitive)
                return Fail("a run of nulls covers a primitive member");
            slots[k] = Value{};
        }
        i += static_cast<std::size_t>(run);
    }
    return true;
}

// Arrays of small structs (a list's wrong beads) are the bulk of a profile: a run of ClassWithId records of
// one description, all of whose members are fixed-size primitives, is read here in one go into
// consecutive slots. Returns how many slots it filled; 0, having read nothing, leaves the record to
// ReadValue (unless it failed: check _failed).
std::size_t Reader::ReadFixedStructs(std::span<Value> slots, const TypeInfo& type, int depth) {
    // Nine bytes are the record byte, the object id at offset 1 and the metadata id at offset 5.
    // Slots that want a string or array, and nesting that is too deep, go to ReadValue for its
    // error message; tracing goes there too, since nothing is traced here.
    if (Left() < 9 || *_pos != static_cast<std::uint8_t>(RecordType::ClassWithId) || Expectation(type) != 0 ||
        depth > _options.maxDepth || _options.records)
        return 0;
    const auto metadataId = static_cast<std::int32_t>(LoadLittle<4>(_pos + 5));
    const ClassLayout* described = FindMetadata(metadataId);
    if (!described) return 0;
    const ClassLayout& layout = *described;
    const std::size_t fixed = _fixedBytes[layout.index];
    if (!fixed) return 0;
    // Records of one layout all have the same length, so the next is found by adding it. Three
    // Int32 members make 9 + 12 = 21 bytes, and 100 bytes left hold 4 whole records.
    const std::size_t record = 9 + fixed;
    const std::uint64_t each = sizeof(ClassNode) + std::uint64_t{layout.members.size()} * sizeof(Value);
    // Whole records only, and no more than the budget allows: the slow path reports what is wrong.
    std::size_t limit = std::min(slots.size(), Left() / record);
    limit = static_cast<std::size_t>(std::min<std::uint64_t>(limit, (_budget - _used) / each));
    std::size_t count = 0;
    // Counts the matching records first, so that their nodes can be created together in one call.
    for (const std::uint8_t* p = _pos; count < limit; p += record, ++count)
        if (p[0] != static_cast<std::uint8_t>(RecordType::ClassWithId) ||
            static_cast<std::int32_t>(LoadLittle<4>(p + 5)) != metadataId)
            break;
    if (count == 0) return 0;
    // Added directly, because the limit above already keeps count * each within what is left of
    // the budget.
    _used += count * each;
    std::span<ClassNode> nodes = _graph.NewBlankClasses(&layout, count);
    const bool int32s = _allInt32[layout.index];
    // Locals, not members, in the loop: stores into the nodes would otherwise reload them every time.
    const std::uint8_t* p = _pos;
    std::int32_t low = _lowId, high = _highId;
    for (std::size_t k = 0; k < count; ++k, p += record) {
        ClassNode& node = nodes[k];
        node.id = static_cast<std::int32_t>(LoadLittle<4>(p + 1));
        // These instances are written in place, just as those ReadValue passes to ReadClass with
        // true.
        node.valueType = true;
        low = std::min(low, node.id);
        high = std::max(high, node.id);
        if (node.id == 0) {
            Fail("object id 0 is not valid");
            // _recordStart still belongs to the enclosing object, as this path does not move it,
            // so the offset is corrected to the record at fault.
            _error.offset = static_cast<std::size_t>(p - _begin);
            return 0;
        }
        if (int32s)
            DecodeInt32s(p + 9, node.members);
        else
            DecodeFixed(layout, p + 9, node.members);
        slots[k] = Value::Of(&node);
    }
    // The cursor moves only once all records are decoded.
    _pos = p;
    // Stands in for the NoteId calls of the slower path; without it Resolve would miss these ids.
    _lowId = low;
    _highId = high;
    return count;
}

// Reads one record into `slot`. The caller passes nullRun as 0; if it comes back above 0, the slot
// was not written and the caller must null that many slots.
bool Reader::ReadValue(const TypeInfo& type, Value& slot, int depth, std::int32_t& nullRun) {
    // Restored on success, so that a later error in the enclosing object is reported at that
    // object's record. After a failure the offset has already been taken, so it no longer matters.
    std::size_t parentStart = _recordStart;
    std::uint8_t b;
    // Any number of library records may stand before the value; they fill no slot.
    for (;;) {
        _recordStart = static_cast<std::size_t>(_pos - _begin);
        if (!ReadByte(b)) return false;
        if (b != static_cast<std::uint8_t>(RecordType::BinaryLibrary)) break;
        if (!ReadLibrary(depth)) return false;
    }
    auto record = static_cast<RecordType>(b);
    bool ok = true;
    switch (record) {
        case RecordType::ObjectNull:
            Trace(record, 0, 0, depth);
            slot = Value{};
            break;
        case RecordType::ObjectNullMultiple256: {
            std::uint8_t count;
            if (!ReadByte(count)) return false;
            if (count == 0) return Fail("a run of zero nulls");
            nullRun = count;
            Trace(record, 0, nullRun, depth);
            break;
        }
        case RecordType::ObjectNullMultiple:
            if (!ReadInt32(nullRun)) return false;
            if (nullRun < 1) return Fail("a run of ", nullRun, " nulls");
            Trace(record, 0, nullRun, depth);
            break;
        case RecordType::MemberReference: {
            std::int32_t id;
            if (!ReadInt32(id)) return false;
            if (id <= 0) return Fail("a MemberReference to id ", id, ", which is not positive");
            if (!Charge(sizeof(Pending))) return false;
            // The slot's address is kept until Resolve writes through it, so member and element
            // storage must not move while the stream is being read.
            _pending.push_back({&slot, id, Expectation(type), _recordStart});
            Trace(record, 0, id, depth);
            break;
        }
        case RecordType::BinaryObjectString: {
            // Allowed in slots declared as String and in those that take anything. Slots declared
            // as arrays refuse it.
            if (type.kind != BinaryType::String && Expectation(type) != 0)
                return Fail("a string where ", Name(type.kind), " was declared");
            StringNode* node;
            ok = ReadStringRecord(depth, node);
            if (ok) slot = Value::Of(node);
            break;
        }
        case RecordType::MemberPrimitiveTyped: {
            // A primitive in a slot not declared as one brings its own type byte, which decides
            // how it is read.
            if (Expectation(type) != 0) return Fail("a primitive where ", Name(type.kind), " was declared");
            PrimitiveType p;
            Trace(record, 0, 0, depth);
            ok = ReadPrimitiveType(p) && ReadPrimitive(p, slot);
            break;
        }
        default:
            if (IsClassRecord(record)) {
                if (Expectation(type) != 0)
                    return Fail("a class instance where ", Name(type.kind), " was declared");
                // Each nested object adds a level of recursion, so this bounds the use of the
                // stack. With a limit of 1, a top-level object may hold an object in place, but
                // that one may not hold another.
                if (depth > _options.maxDepth) return Fail("records nest deeper than ", _options.maxDepth);
                ClassNode* node;
                ok = ReadClass(record, depth, true, node);
                if (ok) slot = Value::Of(node);
            } else if (IsArrayRecord(record)) {
                // Our writer refers to arrays, but .NET also reads them written in place.
                if (Expectation(type) != 0 && Expectation(type) != Expect(NodeKind::Array))
                    return Fail("an array where ", Name(type.kind), " was declared");
                if (depth > _options.maxDepth) return Fail("records nest deeper than ", _options.maxDepth);
                ArrayNode* node;
                ok = ReadArray(record, depth, node);
                if (ok) slot = Value::Of(node);
            } else if (!IsKnownRecord(b)) {
                return Fail("unknown record type ", b);
            } else {
                return Fail(Name(record), " where a value was expected");
            }
    }
    if (ok) _recordStart = parentStart;
    return ok;
}

// Links each recorded reference to its node, refusing repeated ids, unknown ids and nodes of the
// wrong kind, then sets the root.
bool Reader::Resolve() {
    std::size_t n = _graph.NodeCount();
    // Without nodes the range is 0 to -1: its size is 0, find returns null for each id, and the
    // read ends with the missing-root error. The 64-bit type keeps the subtraction below from
    // overflowing when ids span the whole range.
    std::int64_t low = n ? _lowId : 0, high = n ? _highId : -1;
    auto duplicate = [this](std::int32_t id) { return Fail("object id ", id, " is defined twice"); };
    // Ids are nearly always a compact range: index them directly. Scattered ids are sorted instead, so
    // no choice of ids can make this slow.
    bool dense = high - low + 1 <= static_cast<std::int64_t>(4 * n + 1024);
    std::vector<Node*> table;
    std::vector<std::pair<std::int32_t, Node*>> sorted;
    if (dense) {
        if (!Charge(static_cast<std::uint64_t>(high - low + 1) * sizeof(Node*))) return false;
        table.assign(static_cast<std::size_t>(high - low + 1), nullptr);
        // Zero can stand for "none" because the readers refuse object id 0.
        std::int32_t twice = 0;
        _graph.ForEachNode([&](Node& node) {
            Node*& entry = table[static_cast<std::size_t>(node.id - low)];
            if (entry) twice = node.id;
            entry = &node;
        });
        if (twice) return duplicate(twice);
    } else {
        if (!Charge(std::uint64_t{n} * sizeof(sorted[0]))) return false;
        sorted.reserve(n);
        _graph.ForEachNode([&](Node& node) { sorted.emplace_back(node.id, &node); });
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        // After sorting, equal ids are neighbours, so comparing each with the one before finds any
        // repeat.
        for (std::size_t i = 1; i < n; ++i)
            if (sorted[i].first == sorted[i - 1].first) return duplicate(sorted[i].first);
    }
    auto find = [&](std::int32_t id) -> Node* {
        // Protects the table index below, as a reference may carry any positive id.
        if (id < low || id > high) return nullptr;
        if (dense) return table[static_cast<std::size_t>(id - low)];
        auto it = std::lower_bound(sorted.begin(), sorted.end(), id,
                                   [](const auto& entry, std::int32_t v) { return entry.first < v; });
        return it != sorted.end() && it->first == id ? it->second : nullptr;
    };
    for (const Pending& p : _pending) {
        Node* node = find(p.id);
        // Makes a failure point at the reference itself, not at the last record of the stream.
        _recordStart = p.offset;
        if (!node) return Fail("a MemberReference to object ", p.id, ", which the stream does not define");
        if (p.expect && static_cast<std::uint8_t>(node->kind) + 1 != p.expect)
            return Fail("a MemberReference to object ", p.id, " needs ",
                        KindName(static_cast<NodeKind>(p.expect - 1)), " but finds ", KindName(node->kind));
        *p.slot = Value::Of(node);
    }
    Node* root = find(_rootId);
    if (!root) {
        // The root id stands in the header, so the error is placed at the start of the stream.
        _recordStart = 0;
        return Fail("the root object ", _rootId, " is not in the stream");
    }
    _graph.SetRoot(root);
    return true;
}

}  // namespace Loom::Nrbf
