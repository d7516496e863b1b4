#pragma once
// Writes a Graph as one MS-NRBF stream, laid out the way .NET's formatter lays it out:
// - the root record first, after the header;
// - a member or element that refers to another object is a MemberReference, and the object follows later,
//   in the order references to objects were first met;
// - a string is written in full where it is first met and by reference afterwards;
// - a value-type instance (ClassNode::valueType) is written in place where it is first met;
// - the first instance of each class description carries it, later instances are ClassWithId records;
// - a BinaryLibrary record comes just before the first record that needs it.
// Any stream it writes is one the reader accepts; a graph it cannot write that way fails with a reason.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nrbf/graph.h"
#include "engine/nrbf/little_endian.h"
#include "engine/nrbf/reason.h"

namespace Loom::Nrbf {

class Writer {
public:
    // Replaces `out` with the stream of the graph. False, with a reason in Error(), when the graph cannot
    // be written (a member holding a value of the wrong type, invalid UTF-8, no root...); `out` then holds
    // no valid stream. A writer may be reused; it keeps its tables between writes.
    bool Write(const Graph& graph, std::vector<std::uint8_t>& out);
    const std::string& Error() const { return _error; }

    int maxDepth = kDefaultMaxDepth;

private:
    template <class... Parts>
    bool Fail(const Parts&... parts) {
        return FailWith({ReasonPart(parts)...});
    }
    [[gnu::cold, gnu::noinline]] bool FailWith(std::initializer_list<ReasonPart> parts);
    // Cold paths that say what went wrong, and where.
    [[gnu::cold, gnu::noinline]] bool Mismatch(const TypeInfo& type, const Value& value);
    [[gnu::cold, gnu::noinline]] bool InMember(const ClassLayout& layout, std::size_t i);
    [[gnu::cold, gnu::noinline]] bool InElement(std::size_t i);
    void Grow(std::size_t n);
    // The next `n` bytes of the stream, to be filled by the caller.
    std::uint8_t* Claim(std::size_t n) {
        if (_capacity - _size < n) Grow(n);
        std::uint8_t* p = _buffer + _size;
        _size += n;
        return p;
    }
    void Byte(std::uint8_t b) { *Claim(1) = b; }
    void Int32(std::int32_t v) { StoreLittle<4>(Claim(4), static_cast<std::uint32_t>(v)); }
    void Little(std::uint64_t v, std::size_t n) { StoreLittle(Claim(n), v, n); }
    bool String(std::string_view s);
    void LengthPrefixed(std::string_view s);
    bool TypeName(const std::string& name);

    bool Check(const Node* node);
    std::int32_t Meet(const Node* node);
    bool NeedLibrary(const Library* library);
    bool NeedLibraries(const TypeInfo& type);
    bool WriteTypeInfo(const TypeInfo& type);
    bool WriteObject(const Node* node, int depth);
    bool WriteClass(const ClassNode& node, int depth);
    bool WriteFixedMembers(const ClassNode& node);
    bool WriteLayout(const ClassLayout& layout, std::int32_t id);
    bool WriteArray(const ArrayNode& node, int depth);
    bool WriteElements(const ArrayNode& node, int depth);
    enum class Shortcut { NotTaken, Written, Failed };
    Shortcut WriteFixedStruct(const Value& value);
    std::size_t WriteFixedStructs(std::span<const Value> values, bool& failed);
    bool WriteValue(const TypeInfo& type, const Value& value, int depth);
    bool WritePrimitive(const Value& value);

    const Graph* _graph = nullptr;
    std::vector<std::uint8_t>* _out = nullptr;
    std::uint8_t* _buffer = nullptr;
    std::size_t _capacity = 0;
    std::size_t _size = 0;
    std::string _error;
    std::int32_t _nextId = 1;
    std::vector<std::int32_t> _ids;             // by node index; 0 until met
    std::vector<std::int32_t> _metadataIds;     // by layout index; the id of the record that carried it
    std::vector<std::uint32_t> _fixedBytes;     // by layout index: the size of its members when all are
                                                // fixed-size primitives, else 0
    std::vector<bool> _allInt32;                // by layout index: every member a typed Int32
    std::vector<std::int32_t> _libraryIds;      // by library index
    const std::string* _checkedName = nullptr;  // a class name already checked in this write
    std::vector<const Node*> _queue;
};

}  // namespace Loom::Nrbf
