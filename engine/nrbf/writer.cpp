/*
 * Turns an object graph into NRBF records by working through a queue that starts with the root.
 * WriteObject dispatches on the node's kind; classes and arrays hand their members and elements to
 * WriteValue, which either writes a value on the spot or writes a reference and queues the node.
 * Tables indexed by node, class description and library hold the ids given so far, 0 meaning none,
 * and decide between a full record and a short one. A node is checked, then numbered, then
 * written, because the later steps index those tables unguarded. A failure stores a reason and
 * returns false up the whole call chain.
 */
#include "engine/nrbf/writer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/nrbf/text.h"

namespace Loom::Nrbf {

namespace {

// Words a value for an error message by its kind and type only, so no contents of the graph end up
// in the text.
std::string Describe(const Value& v) {
    switch (v.GetKind()) {
        case Value::Kind::Null:
            return "null";
        case Value::Kind::Primitive:
            return "a primitive " + std::string(Name(v.Type()));
        case Value::Kind::Object:
            switch (v.AsNode()->kind) {
                case NodeKind::Class:
                    return "an instance of " + v.AsClass()->TypeName();
                case NodeKind::Array:
                    return "an array";
                case NodeKind::String:
                    return "a string";
            }
    }
    // Reached when a kind matches none of the cases, including a node kind the inner switch does
    // not know.
    return "a value";
}

}  // namespace

bool Writer::Write(const Graph& graph, std::vector<std::uint8_t>& out) {
    _graph = &graph;
    _out = &out;
    // The old contents of the vector serve as storage: writing starts at offset 0 over them, so a
    // reused vector may not need to grow. Its size acts as the capacity until the final resize.
    _buffer = out.data();
    _capacity = out.size();
    _size = 0;
    _error.clear();
    _nextId = 1;
    _ids.assign(graph.NodeCount(), 0);
    _metadataIds.assign(graph.LayoutCount(), 0);
    _fixedBytes.assign(graph.LayoutCount(), 0);
    _allInt32.assign(graph.LayoutCount(), false);
    _libraryIds.assign(graph.LibraryCount(), 0);
    _queue.clear();
    // Names are recognised by address, and an address kept from an earlier write could now hold
    // different text.
    _checkedName = nullptr;

    bool ok = [&] {
        const Node* root = graph.Root();
        if (!root) return Fail("the graph has no root");
        // Meet indexes the id table without a bounds check, so the root has to pass here first.
        if (!Check(root)) return false;
        // The counter was just reset, so the root gets id 1.
        std::int32_t rootId = Meet(root);
        _queue.push_back(root);
        Byte(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        Int32(rootId);
        Int32(-1);  // header id, as .NET writes it
        Int32(1);
        Int32(0);
        // WriteObject can append to the queue, so the loop goes by index and reads the size afresh
        // each time. A node is queued only at the moment it gets its id, so a cycle such as A to B
        // to A queues each node once and the loop ends.
        for (std::size_t head = 0; head < _queue.size(); ++head)
            if (!WriteObject(_queue[head], 0)) return false;
        Byte(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return true;
    }();
    // Cuts the spare room off behind the last byte written. After a failure nothing is kept, not
    // even the records already finished.
    out.resize(ok ? _size : 0);
    return ok;
}

// Keeps the first reason, which is the one closest to the cause. The constant false lets callers
// write "return Fail(...)".
bool Writer::FailWith(std::initializer_list<ReasonPart> parts) {
    if (_error.empty()) _error = JoinReason(parts);
    return false;
}

bool Writer::Mismatch(const TypeInfo& type, const Value& value) {
    std::string_view declared = type.kind == BinaryType::Primitive ? Name(type.primitive) : Name(type.kind);
    return Fail("declared ", declared, " but holds ", Describe(value));
}

// Puts the place in front of the reason already stored, so it must run after the failure. Callers
// do this from the inside out, giving for example "element 3: member x of P: declared ...".
bool Writer::InMember(const ClassLayout& layout, std::size_t i) {
    _error = "member " + layout.members[i].name + " of " + layout.name + ": " + _error;
    return false;
}

bool Writer::InElement(std::size_t i) {
    _error = "element " + std::to_string(i) + ": " + _error;
    return false;
}

void Writer::Grow(std::size_t n) {
    // At least doubling keeps the number of copies low over a long stream, and the second term
    // covers a request larger than that. An empty vector asked for 1 byte grows to 0 + 1 + 4096 =
    // 4097.
    _out->resize(std::max(_out->size() * 2, _size + n + 4096));
    // The resize may move the storage, so a pointer from an earlier Claim must not be used after a
    // later one.
    _buffer = _out->data();
    _capacity = _out->size();
}

bool Writer::String(std::string_view s) {
    // The length goes out as a signed 32-bit quantity at most, and LengthPrefixed narrows it to 32
    // bits without looking.
    if (s.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return Fail("a string is longer than 2^31-1 bytes");
    if (!IsValidUtf8(s)) return Fail("a string is not valid UTF-8");
    LengthPrefixed(s);
    return true;
}

// Writes the length seven bits at a time, lowest first, with the top bit set on each byte that has
// a successor. A length of 300 becomes AC 02: the low seven bits are 2C, plus 80, then the
// remaining 2. Checks nothing itself, so the text must already have passed String.
void Writer::LengthPrefixed(std::string_view s) {
    auto length = static_cast<std::uint32_t>(s.size());
    // 32 bits in groups of seven need at most five bytes.
    std::uint8_t prefix[5];
    std::size_t n = 0;
    // Testing at the end makes an empty string still write its single 0 length byte.
    do {
        std::uint8_t b = length & 0x7F;
        length >>= 7;
        prefix[n++] = length ? (b | 0x80) : b;
    } while (length);
    std::uint8_t* p = Claim(n + s.size());
    std::memcpy(p, prefix, n);
    std::memcpy(p + n, s.data(), s.size());
}

// Guards what the later steps take for granted: the node and layout indexes fit the tables,
// members pair up one to one with their descriptions, and an array's element type can be
// dereferenced.
bool Writer::Check(const Node* node) {
    if (node->index >= _ids.size()) return Fail("a value points at a node of another graph");
    if (node->kind == NodeKind::Class) {
        auto* c = static_cast<const ClassNode*>(node);
        if (!c->layout || c->layout->index >= _metadataIds.size())
            return Fail("a class instance has no class description of this graph");
        if (c->members.size() != c->layout->members.size())
            return Fail("an instance of ", c->layout->name, " does not have one value per member");
    } else if (node->kind == NodeKind::Array && !static_cast<const ArrayNode*>(node)->elementType) {
        return Fail("an array has no element type");
    }
    return true;
}

std::int32_t Writer::Meet(const Node* node) {
    // Being a reference into the table, the new id is stored as it is handed out. A second call
    // for the same node returns the same id and leaves the counter alone.
    std::int32_t& id = _ids[node->index];
    if (id == 0) id = _nextId++;
    return id;
}

// Writes a complete record, so it may only be called between records, never once another record's
// first byte is out.
bool Writer::NeedLibrary(const Library* library) {
    if (!library) return true;
    if (library->index >= _libraryIds.size()) return Fail("a library of another graph");
    std::int32_t& id = _libraryIds[library->index];
    if (id) return true;
    // Libraries draw from the same counter as objects, so the two kinds of id cannot collide.
    id = _nextId++;
    Byte(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    Int32(id);
    return String(library->name);
}

bool Writer::NeedLibraries(const TypeInfo& type) {
    // Class is the one kind whose type info carries a library id; the others need nothing written
    // ahead.
    if (type.kind != BinaryType::Class) return true;
    if (!type.library) return Fail("the class type ", type.className, " names no library");
    return NeedLibrary(type.library);
}

// Arrays of one class repeat its name in every header (an array per stage): the graph's shared copy of
// the name is checked once per write.
bool Writer::TypeName(const std::string& name) {
    // Compares addresses, not text. Equal text stored elsewhere is merely checked again, which
    // costs time but changes no output.
    if (&name != _checkedName) {
        if (!String(name)) return false;
        _checkedName = &name;
        return true;
    }
    LengthPrefixed(name);
    return true;
}

// Writes what follows a kind byte: a primitive code, a class name, a name with a library id, or
// nothing.
bool Writer::WriteTypeInfo(const TypeInfo& type) {
    switch (type.kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            if (!IsValuePrimitive(type.primitive))
                return Fail("primitive type ", Name(type.primitive), " cannot be declared");
            Byte(static_cast<std::uint8_t>(type.primitive));
            return true;
        case BinaryType::SystemClass:
            return TypeName(type.className);
        case BinaryType::Class:
            if (!TypeName(type.className)) return false;
            // NeedLibraries must have run for this type before the record began; it rejects a null
            // library and fills in this id.
            Int32(_libraryIds[type.library->index]);
            return true;
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
            return true;
    }
    return Fail("member type ", static_cast<int>(type.kind), " is not valid");
}

bool Writer::WriteObject(const Node* node, int depth) {
    // The id was assigned by Meet before the node was queued or written in place.
    std::int32_t id = _ids[node->index];
    switch (node->kind) {
        case NodeKind::Class:
            return WriteClass(*static_cast<const ClassNode*>(node), depth);
        case NodeKind::Array:
            return WriteArray(*static_cast<const ArrayNode*>(node), depth);
        case NodeKind::String:
            Byte(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            Int32(id);
            return String(static_cast<const StringNode*>(node)->text);
    }
    return Fail("a node of unknown kind");
}

bool Writer::WriteLayout(const ClassLayout& layout, std::int32_t id) {
    // Every library record the description refers to has to go out before the type byte below,
    // since it cannot sit inside the class record.
    if (!NeedLibrary(layout.library)) return false;
    if (layout.typed)
        for (const MemberInfo& m : layout.members)
            if (!NeedLibraries(m.type)) return false;
    RecordType type =
        layout.IsSystem()
            ? (layout.typed ? RecordType::SystemClassWithMembersAndTypes : RecordType::SystemClassWithMembers)
            : (layout.typed ? RecordType::ClassWithMembersAndTypes : RecordType::ClassWithMembers);
    Byte(static_cast<std::uint8_t>(type));
    Int32(id);
    if (!String(layout.name)) return false;
    Int32(static_cast<std::int32_t>(layout.members.size()));
    for (const MemberInfo& m : layout.members)
        if (!String(m.name)) return false;
    if (layout.typed) {
        // All the kind bytes come first, then all the extra infos. For an Int32 and a String
        // member that is two kind bytes followed by one primitive code, as String adds nothing.
        for (const MemberInfo& m : layout.members) Byte(static_cast<std::uint8_t>(m.type.kind));
        for (const MemberInfo& m : layout.members)
            if (!WriteTypeInfo(m.type)) return false;
    }
    if (!layout.IsSystem()) Int32(_libraryIds[layout.library->index]);
    // Set before the members are written, so a nested struct of the same class already refers back
    // to this description.
    _metadataIds[layout.index] = id;
    std::uint32_t fixed = 0;
    bool allFixed = layout.typed;
    // Works out once per class whether its instances can take the fast path. One member with no
    // fixed size rules it out.
    for (const MemberInfo& m : layout.members) {
        std::size_t size = m.type.kind == BinaryType::Primitive ? FixedSize(m.type.primitive) : 0;
        allFixed = allFixed && size;
        fixed += static_cast<std::uint32_t>(size);
    }
    // Three Int32 members give 12. A class without members also gets 0 and takes the ordinary
    // loop, which then writes nothing.
    _fixedBytes[layout.index] = allFixed ? fixed : 0;
    _allInt32[layout.index] =
        allFixed && fixed == 4 * layout.members.size() &&
        std::all_of(layout.members.begin(), layout.members.end(),
                    [](const MemberInfo& m) { return m.type.primitive == PrimitiveType::Int32; });
    return true;
}

bool Writer::WriteClass(const ClassNode& node, int depth) {
    const ClassLayout& layout = *node.layout;
    std::int32_t id = _ids[node.index];
    if (std::int32_t meta = _metadataIds[layout.index]) {
        // One record byte, four for the instance's id and four for the id of the record that
        // described the class.
        std::uint8_t* p = Claim(9);
        p[0] = static_cast<std::uint8_t>(RecordType::ClassWithId);
        StoreLittle<4>(p + 1, static_cast<std::uint32_t>(id));
        StoreLittle<4>(p + 5, static_cast<std::uint32_t>(meta));
    } else if (!WriteLayout(layout, id)) {
        return false;
    }
    if (_fixedBytes[layout.index]) return WriteFixedMembers(node);
    // Without declared types a member is treated as Object, so a primitive goes out with its own
    // type code in front.
    static const TypeInfo kAny = TypeInfo::Object();
    for (std::size_t i = 0; i < node.members.size(); ++i) {
        const TypeInfo& type = layout.typed ? layout.members[i].type : kAny;
        if (!WriteValue(type, node.members[i], depth + 1)) return InMember(layout, i);
    }
    return true;
}

// The common case of small structs: one reservation for the whole instance.
bool Writer::WriteFixedMembers(const ClassNode& node) {
    const ClassLayout& layout = *node.layout;
    // Nothing in the loop claims more space, so the pointer stays valid. If a member fails, the
    // unfilled bytes are dropped with the rest of the stream.
    std::uint8_t* p = Claim(_fixedBytes[layout.index]);
    for (std::size_t i = 0; i < node.members.size(); ++i) {
        const Value& v = node.members[i];
        PrimitiveType type = layout.members[i].type.primitive;
        if (!v.IsPrimitive() || v.Type() != type)
            return Mismatch(layout.members[i].type, v) || InMember(layout, i);
        std::size_t size = FixedSize(type);
        // Any nonzero Boolean is stored as exactly 1.
        StoreLittle(p, type == PrimitiveType::Boolean ? (v.Bits() ? 1 : 0) : v.Bits(), size);
        p += size;
    }
    return true;
}

bool Writer::WriteArray(const ArrayNode& node, int depth) {
    const TypeInfo& type = *node.elementType;
    std::size_t rank = node.lengths.size();
    // Also guarantees that lengths[0] exists and that there is one lower bound per dimension.
    if (rank == 0 || rank > Graph::kMaxRank || node.lowerBounds.size() != rank)
        return Fail("an array has ", rank, " dimensions");
    if (!IsRectangular(node.shape) && rank != 1)
        return Fail("a single or jagged array has more than one dimension");
    // Elements are held in one flat list, so lengths of 2 and 3 require exactly 6 of them.
    std::uint64_t count = 1;
    bool offsets = false;
    for (std::size_t i = 0; i < rank; ++i) {
        count *= static_cast<std::uint64_t>(std::max(node.lengths[i], 0));
        offsets = offsets || node.lowerBounds[i] != 0;
    }
    if (count != node.elements.size()) return Fail("an array's element count does not match its lengths");
    if (offsets && !HasOffsets(node.shape)) return Fail("an array has lower bounds its shape cannot carry");
    std::int32_t id = _ids[node.index];
    // These three element kinds have compact records that hold just the id and one length. Every
    // other combination needs the general record with shape, rank and type.
    if (node.shape == ArrayShape::Single &&
        (type.kind == BinaryType::Primitive || type.kind == BinaryType::String ||
         type.kind == BinaryType::Object)) {
        RecordType record = type.kind == BinaryType::Primitive ? RecordType::ArraySinglePrimitive
                            : type.kind == BinaryType::String  ? RecordType::ArraySingleString
                                                               : RecordType::ArraySingleObject;
        Byte(static_cast<std::uint8_t>(record));
        Int32(id);
        Int32(node.lengths[0]);
        // The String and Object records imply their element type, so only the primitive one names
        // it.
        if (type.kind == BinaryType::Primitive && !WriteTypeInfo(type)) return false;
        return WriteElements(node, depth + 1);
    }
    // A library record has to precede the array record's first byte.
    if (!NeedLibraries(type)) return false;
    Byte(static_cast<std::uint8_t>(RecordType::BinaryArray));
    Int32(id);
    Byte(static_cast<std::uint8_t>(node.shape));
    Int32(static_cast<std::int32_t>(rank));
    for (std::int32_t n : node.lengths) Int32(n);
    if (HasOffsets(node.shape))
        for (std::int32_t b : node.lowerBounds) Int32(b);
    Byte(static_cast<std::uint8_t>(type.kind));
    if (!WriteTypeInfo(type)) return false;
    return WriteElements(node, depth + 1);
}

// Arrays of small structs (a list's wrong beads) are the bulk of a profile: an instance whose class is
// already described and whose members are all fixed-size primitives is written here in one go.
// Anything else is left to WriteValue.
Writer::Shortcut Writer::WriteFixedStruct(const Value& value) {
    const ClassNode* c = value.AsClass();
    // Declining happens before any byte is written or id given, so WriteValue can still handle the
    // value from the start. A struct that already has an id is left to it as well, to become a
    // reference.
    if (!c || !c->valueType || c->index >= _ids.size() || _ids[c->index] || !c->layout)
        return Shortcut::NotTaken;
    const ClassLayout& layout = *c->layout;
    if (layout.index >= _metadataIds.size() || c->members.size() != layout.members.size())
        return Shortcut::NotTaken;
    std::int32_t meta = _metadataIds[layout.index];
    if (!meta || !_fixedBytes[layout.index]) return Shortcut::NotTaken;
    std::int32_t id = Meet(c);
    std::uint8_t* p = Claim(9);
    p[0] = static_cast<std::uint8_t>(RecordType::ClassWithId);
    StoreLittle<4>(p + 1, static_cast<std::uint32_t>(id));
    StoreLittle<4>(p + 5, static_cast<std::uint32_t>(meta));
    return WriteFixedMembers(*c) ? Shortcut::Written : Shortcut::Failed;
}

// A run of such structs of one class, side by side in an array (a stage's wrong beads), in one
// reservation. Returns how many elements it wrote; 0 leaves the first to WriteFixedStruct. On a member of
// the wrong type it sets `failed` and returns the element's position in the run.
std::size_t Writer::WriteFixedStructs(std::span<const Value> values, bool& failed) {
    // An element fits the run if it is a value type of the same description, not yet met, with the
    // full number of members.
    auto eligible = [this](const Value& v, const ClassLayout* layout) -> const ClassNode* {
        auto* c = static_cast<const ClassNode*>(v.AsNode(NodeKind::Class));
        bool ok = c && c->valueType && c->layout == layout && c->index < _ids.size() && !_ids[c->index] &&
                  c->members.size() == layout->members.size();
        return ok ? c : nullptr;
    };
    // The span must not be empty; WriteElements calls this only while elements remain.
    auto* first = static_cast<const ClassNode*>(values[0].AsNode(NodeKind::Class));
    if (!first || !first->layout || first->layout->index >= _metadataIds.size()) return 0;
    const ClassLayout& layout = *first->layout;
    std::int32_t meta = _metadataIds[layout.index];
    std::size_t fixed = _fixedBytes[layout.index];
    if (!meta || !fixed) return 0;
    // Ids are handed out while counting, so that a struct met twice in the run ends it there.
    std::size_t count = 0;
    while (count < values.size() && eligible(values[count], &layout)) Meet(values[count++].AsNode());
    if (count == 0) return 0;
    const bool int32s = _allInt32[layout.index];
    // Each struct takes 9 bytes of header plus its members. With three Int32 members that is 21,
    // so a run of 100 claims 2100 bytes at once.
    std::uint8_t* p = Claim(count * (9 + fixed));
    for (std::size_t k = 0; k < count; ++k) {
        const ClassNode& c = *static_cast<const ClassNode*>(values[k].AsNode());
        p[0] = static_cast<std::uint8_t>(RecordType::ClassWithId);
        StoreLittle<4>(p + 1, static_cast<std::uint32_t>(_ids[c.index]));
        StoreLittle<4>(p + 5, static_cast<std::uint32_t>(meta));
        p += 9;
        // With every member declared Int32, the per-member type lookup and size dispatch can be
        // skipped.
        if (int32s) {
            std::size_t i = 0;
            for (const Value& v : c.members) {
                if (v.Type() != PrimitiveType::Int32 || !v.IsPrimitive()) break;
                StoreLittle<4>(p, static_cast<std::uint32_t>(v.Bits()));
                p += 4;
                ++i;
            }
            if (i == c.members.size()) continue;
            p -= 4 * i;  // a member of another type: the checks below say which
        }
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            const Value& v = c.members[i];
            PrimitiveType type = layout.members[i].type.primitive;
            if (!v.IsPrimitive() || v.Type() != type) {
                // Both calls return false, so this sets the flag to true after the reason and the
                // member's name are stored.
                failed = !(Mismatch(layout.members[i].type, v) || InMember(layout, i));
                return k;
            }
            std::size_t size = FixedSize(type);
            StoreLittle(p, type == PrimitiveType::Boolean ? (v.Bits() ? 1 : 0) : v.Bits(), size);
            p += size;
        }
    }
    return count;
}

bool Writer::WriteElements(const ArrayNode& node, int depth) {
    const TypeInfo& type = *node.elementType;
    std::span<const Value> elements = node.elements;
    // Only these declared kinds can hold a class instance. The depth test matches the one in
    // WriteValue, so structs nested too deep go there and get its error.
    bool shortcut = (type.kind == BinaryType::Object || type.kind == BinaryType::SystemClass ||
                     type.kind == BinaryType::Class) &&
                    depth <= maxDepth;
    for (std::size_t i = 0; i < elements.size();) {
        if (shortcut) {
            bool failed = false;
            std::size_t run = WriteFixedStructs(elements.subspan(i), failed);
            // The returned position counts from i, so the sum is the index in the whole array.
            if (failed) return InElement(i + run);
            if (run) {
                i += run;
                continue;
            }
            Shortcut done = WriteFixedStruct(elements[i]);
            if (done == Shortcut::Failed) return InElement(i);
            if (done == Shortcut::Written) {
                ++i;
                continue;
            }
        }
        // A primitive array has no null records: a null in it goes to WriteValue, which reports
        // the mismatch.
        if (type.kind == BinaryType::Primitive || !elements[i].IsNull()) {
            if (!WriteValue(type, elements[i], depth)) return InElement(i);
            ++i;
            continue;
        }
        // Neighbouring nulls share one record. One null takes 1 byte, 2 to 255 take 2 bytes with
        // the count in a byte, and 256 or more take 5 with a 32-bit count.
        std::size_t run = 1;
        while (i + run < elements.size() && elements[i + run].IsNull()) ++run;
        if (run == 1) {
            Byte(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (run < 256) {
            Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
            Byte(static_cast<std::uint8_t>(run));
        } else {
            Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
            Int32(static_cast<std::int32_t>(run));
        }
        i += run;
    }
    return true;
}

bool Writer::WriteValue(const TypeInfo& type, const Value& value, int depth) {
    // A declared primitive is written bare, with no record byte, because the type is already in
    // the class or array header.
    if (type.kind == BinaryType::Primitive) {
        if (!value.IsPrimitive() || value.Type() != type.primitive) return Mismatch(type, value);
        return WritePrimitive(value);
    }
    if (value.IsNull()) {
        Byte(static_cast<std::uint8_t>(RecordType::ObjectNull));
        return true;
    }
    bool anything = type.kind == BinaryType::Object || type.kind == BinaryType::SystemClass ||
                    type.kind == BinaryType::Class;
    // A primitive in a slot of a wider type carries its own type code, since the declaration does
    // not tell a reader what follows.
    if (value.IsPrimitive()) {
        if (!anything) return Mismatch(type, value);
        Byte(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
        Byte(static_cast<std::uint8_t>(value.Type()));
        return WritePrimitive(value);
    }
    const Node* node = value.AsNode();
    if (node->index >= _ids.size()) return Fail("a value points at a node of another graph");
    // After the catch-all kinds and String, the kinds left are the array ones, which need an array
    // node.
    bool fits = anything || (type.kind == BinaryType::String ? node->kind == NodeKind::String
                                                             : node->kind == NodeKind::Array);
    if (!fits) return Mismatch(type, value);
    // Tested before Check, which passed when the node got its id.
    if (std::int32_t id = _ids[node->index]) {
        std::uint8_t* p = Claim(5);
        p[0] = static_cast<std::uint8_t>(RecordType::MemberReference);
        StoreLittle<4>(p + 1, static_cast<std::uint32_t>(id));
        return true;
    }
    if (!Check(node)) return false;
    // Numbered before it is written, so a path inside the struct that leads back to it finds the
    // id and becomes a reference instead of endless recursion.
    std::int32_t id = Meet(node);
    bool inPlace = node->kind == NodeKind::String ||
                   (node->kind == NodeKind::Class && static_cast<const ClassNode*>(node)->valueType);
    if (!inPlace) {
        // Queued rather than written here, so long chains of objects lengthen the queue and not
        // the call stack.
        _queue.push_back(node);
        Byte(static_cast<std::uint8_t>(RecordType::MemberReference));
        Int32(id);
        return true;
    }
    // Structs are the one thing written by recursion, so this bounds the stack. Strings have
    // nothing inside them and are exempt.
    if (node->kind == NodeKind::Class && depth > maxDepth)
        return Fail("value types nest deeper than ", maxDepth);
    return WriteObject(node, depth);
}

bool Writer::WritePrimitive(const Value& value) {
    PrimitiveType type = value.Type();
    switch (type) {
        case PrimitiveType::Boolean:
            Byte(value.Bits() ? 1 : 0);
            return true;
        case PrimitiveType::Char: {
            auto c = static_cast<std::uint32_t>(*value.AsChar());
            // Surrogates have no UTF-8 form of their own, and a single Char cannot hold the pair.
            if (c >= 0xD800 && c <= 0xDFFF) return Fail("a Char holds a lone surrogate");
            // Encodes the character as one to three UTF-8 bytes. U+00E9 becomes C3 A9 and U+20AC
            // becomes E2 82 AC.
            if (c < 0x80) {
                Byte(static_cast<std::uint8_t>(c));
            } else if (c < 0x800) {
                Byte(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
                Byte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
            } else {
                Byte(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
                Byte(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
                Byte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
            }
            return true;
        }
        case PrimitiveType::Decimal: {
            // A Decimal travels as length-prefixed text, not as a fixed number of bytes, so its
            // form is checked before writing.
            std::string_view text = *value.AsDecimal();
            if (!IsDecimalText(text)) return Fail("a Decimal is not a decimal number: \"", text, "\"");
            return String(text);
        }
        default:
            // Catches types with no fixed size that have no case above.
            if (FixedSize(type) == 0) return Fail("primitive type ", Name(type), " cannot be written");
            Little(value.Bits(), FixedSize(type));
            return true;
    }
}

}  // namespace Loom::Nrbf
