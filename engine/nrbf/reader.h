#pragma once
// A strict, bounded reader of one MS-NRBF stream into a Graph. The input is untrusted: every length and
// count is checked against the bytes left before anything is allocated, memory is budgeted against the
// input's size, nesting is bounded, references must resolve and object ids must be unique. No input makes
// it crash, hang or throw; a stream it cannot read comes back as a ReadError with the byte offset and the
// reason. (Only a machine that is itself out of memory can make it throw std::bad_alloc.)
// Where .NET's own readers are lenient it is too, so that no file they read is lost: a Boolean byte other
// than 0 is true, an array may stand in place as a member's or element's value, and the bytes after the
// MessageEnd record are not read.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/graph.h"
#include "engine/nrbf/little_endian.h"
#include "engine/nrbf/reason.h"
#include "engine/nrbf/types.h"

namespace Loom::Nrbf {

// One record as the reader met it, for tests and dumps that check how a stream is laid out.
struct RecordInfo {
    std::size_t offset = 0;
    RecordType type = RecordType::MessageEnd;
    std::int32_t id = 0;   // object id; library id for BinaryLibrary; root id for the header
    std::int32_t ref = 0;  // MetadataId, IdRef, a class's library id, or a null run's count
    int depth = 0;         // 0 at the top level, +1 for each record it is nested in
    std::string name;      // class records: the class's name
};

struct ReadOptions {
    int maxDepth = kDefaultMaxDepth;             // records nested in records, deeper fails
    std::size_t memoryPerInputByte = 16;         // the graph may take this many bytes per input byte...
    std::size_t memoryAllowance = 1 << 20;       // ...plus this many, for short streams with roomy lists
    std::vector<RecordInfo>* records = nullptr;  // when set, every record read is appended here
};

struct ReadError {
    std::size_t offset = 0;  // start of the record at fault (the end of the input when it is cut short)
    std::string reason;
    std::string Describe() const;
};

struct ReadResult {
    std::optional<Graph> graph;  // set when the stream was read
    ReadError error;             // otherwise, why not
    std::size_t consumed = 0;    // bytes up to and including MessageEnd; what follows is not read

    bool Ok() const { return graph.has_value(); }
};

class Reader {
public:
    explicit Reader(ReadOptions options = {}) : _options(options) {}
    // Reads one stream from its header to its MessageEnd.
    ReadResult Read(std::span<const std::uint8_t> bytes);
    // Hands back a graph the caller is done with: the next Read builds in its memory instead of fresh
    // memory. (A failed read keeps its memory for the next one anyway.)
    void Recycle(Graph&& graph);

private:
    struct Pending {
        Value* slot;
        std::int32_t id;
        std::uint8_t expect;  // NodeKind + 1, or 0 for any
        std::size_t offset;
    };

    void Reset(std::span<const std::uint8_t> bytes);
    template <class... Parts>
    bool Fail(const Parts&... parts) {
        return FailWith({ReasonPart(parts)...});
    }
    [[gnu::cold, gnu::noinline]] bool FailWith(std::initializer_list<ReasonPart> parts);
    bool OverBudget();
    bool CutShort(std::size_t n);
    // 64-bit on every platform, so that a huge count cannot wrap past the budget where size_t is 32 bits.
    bool Charge(std::uint64_t bytes) {
        if (bytes > _budget - _used) return OverBudget();
        _used += bytes;
        return true;
    }
    std::size_t Left() const { return static_cast<std::size_t>(_end - _pos); }
    bool Need(std::size_t n) { return Left() >= n || CutShort(n); }
    bool ReadByte(std::uint8_t& out) {
        if (!Need(1)) return false;
        out = *_pos++;
        return true;
    }
    bool ReadInt32(std::int32_t& out) {
        if (!Need(4)) return false;
        out = static_cast<std::int32_t>(LoadLittle<4>(_pos));
        _pos += 4;
        return true;
    }
    bool ReadCount(std::int32_t& out, std::string_view what);
    bool ReadLengthPrefixed(std::string_view& out);
    bool ReadString(std::string& out);
    bool ReadPrimitiveType(PrimitiveType& out);
    bool ReadPrimitive(PrimitiveType type, Value& out);
    bool ReadPrimitives(PrimitiveType type, std::span<Value> out);
    bool ReadChar(Value& out);
    bool ReadDecimal(Value& out);
    void Trace(RecordType type, std::int32_t id, std::int32_t ref, int depth, std::string_view name = {}) {
        if (_options.records) TraceRecord(type, id, ref, depth, name);
    }
    [[gnu::noinline]] void TraceRecord(RecordType type, std::int32_t id, std::int32_t ref, int depth,
                                       std::string_view name) {
        _options.records->push_back({_recordStart, type, id, ref, depth, std::string(name)});
    }

    bool ReadStream();
    bool ReadHeader();
    bool ReadTopLevel(RecordType type);
    bool ReadLibrary(int depth);
    bool LookUpLibrary(std::int32_t id, const Library*& out);
    bool ReadTypeInfo(BinaryType kind, TypeInfo& out);
    // The class description a ClassWithId refers to; null when no earlier record carries it.
    const ClassLayout* FindMetadata(std::int32_t id);
    bool ReadClass(RecordType type, int depth, bool valueType, ClassNode*& out);
    bool ReadFixedMembers(const ClassLayout& layout, std::size_t bytes, std::span<Value> out);
    bool ReadLayout(RecordType type, std::int32_t& objectId, const ClassLayout*& out);
    bool ReadStringRecord(int depth, StringNode*& out);
    bool ReadArray(RecordType type, int depth, ArrayNode*& array);
    bool ReadBinaryArrayHeader(std::int32_t& id, ArrayNode*& out, int depth);
    bool ReadElementType(BinaryType kind, const TypeInfo*& out);
    bool NewArray(std::int32_t id, ArrayShape shape, const TypeInfo* interned,
                  std::span<const std::int32_t> lengths, std::span<const std::int32_t> lowerBounds,
                  ArrayNode*& out);
    bool ReadElements(ArrayNode& array, int depth);
    // `uniform`: every slot has the same type (an array's elements).
    template <class TypeOf>
    bool ReadValues(std::span<Value> slots, TypeOf typeOf, int depth, bool uniform);
    bool ReadValue(const TypeInfo& type, Value& slot, int depth, std::int32_t& nullRun);
    std::size_t ReadFixedStructs(std::span<Value> slots, const TypeInfo& type, int depth);
    static void DecodeFixed(const ClassLayout& layout, const std::uint8_t* src, std::span<Value> out);
    static void DecodeInt32s(const std::uint8_t* src, std::span<Value> out) {
        for (Value& v : out) {
            v = Value::Raw(PrimitiveType::Int32, LoadLittle<4>(src));
            src += 4;
        }
    }
    void NoteId(std::int32_t id) {
        _lowId = std::min(_lowId, id);
        _highId = std::max(_highId, id);
    }
    bool Resolve();

    ReadOptions _options;
    const std::uint8_t* _begin = nullptr;
    const std::uint8_t* _pos = nullptr;
    const std::uint8_t* _end = nullptr;
    std::size_t _recordStart = 0;
    std::uint64_t _budget = 0;
    std::uint64_t _used = 0;
    bool _failed = false;
    ReadError _error;
    std::int32_t _rootId = 0;
    Graph _graph;
    std::map<std::int32_t, const Library*> _libraries;
    std::map<std::int32_t, const ClassLayout*> _metadata;
    // The descriptions ClassWithId records used last: profiles alternate between a few of them.
    struct RecentMetadata {
        std::int32_t id = 0;
        const ClassLayout* layout = nullptr;
    };
    std::array<RecentMetadata, 4> _recentMetadata{};
    std::size_t _nextRecent = 0;
    std::vector<std::uint32_t> _fixedBytes;  // by layout index: the size of its members when all are
                                             // fixed-size primitives, else 0
    std::vector<bool> _allInt32;             // by layout index: every member a typed Int32
    std::vector<Pending> _pending;
    const TypeInfo* _lastArrayType = nullptr;  // the element type of the last BinaryArray of classes
    std::int32_t _lastArrayLibrary = 0;        // and its library id
    std::int32_t _lowId = 0, _highId = 0;      // the range of object ids met
};

}  // namespace Loom::Nrbf
