/*
 * Makes and owns everything in an object graph. Nodes, values and dimensions come from arenas,
 * while descriptions and libraries sit behind unique_ptr, so growing a container leaves pointers
 * to them valid. Register numbers each node in order of creation, from 0 again after Clear. Slots
 * start out null, and a second step writes zeros where the declared type is a value primitive.
 */
#include "engine/nrbf/graph.h"

#include <algorithm>
#include <limits>

namespace Loom::Nrbf {

void Graph::Clear() {
    _classes.Clear();
    _arrays.Clear();
    _strings.Clear();
    _values.Clear();
    _dimensions.Clear();
    _decimals.clear();
    _libraries.clear();
    _libraryByName.clear();
    _layouts.clear();
    _types.clear();
    // This points into the decimals just cleared; if it were kept, ZeroOf would hand out a
    // dangling pointer.
    _decimalZero = nullptr;
    _root = nullptr;
    _nodeCount = 0;
}

const Library* Graph::AddLibrary(std::string_view name) {
    auto it = _libraryByName.find(name);
    if (it != _libraryByName.end()) return it->second;
    auto lib = std::make_unique<Library>();
    lib->name = std::string(name);
    // Taken before the push, so the index equals the library's position in the vector.
    lib->index = static_cast<std::uint32_t>(_libraries.size());
    const Library* p = lib.get();
    _libraries.push_back(std::move(lib));
    _libraryByName.emplace(p->name, p);
    return p;
}

const ClassLayout* Graph::AddLayout(ClassLayout layout) {
    layout.index = static_cast<std::uint32_t>(_layouts.size());
    _layouts.push_back(std::make_unique<ClassLayout>(std::move(layout)));
    return _layouts.back().get();
}

const TypeInfo* Graph::Intern(const TypeInfo& type) {
    // Inserting an equal type yields the entry already there, and set entries do not move, so the
    // address can be shared by many arrays.
    return &*_types.insert(type).first;
}

Value Graph::ZeroOf(PrimitiveType p) {
    // A decimal value points to its text, so its zero needs a real string: "0" is stored on first
    // use and shared by later zeros of this graph.
    if (p != PrimitiveType::Decimal) return Value::Raw(p, 0);
    if (!_decimalZero) _decimalZero = &_decimals.emplace_back("0");
    return Value::Decimal(_decimalZero);
}

void Graph::Zero(std::span<Value> slots, const TypeInfo& type) {
    if (type.kind != BinaryType::Primitive || !IsValuePrimitive(type.primitive)) return;
    Value zero = ZeroOf(type.primitive);
    std::fill(slots.begin(), slots.end(), zero);
}

ClassNode* Graph::NewBlankClass(const ClassLayout* layout) {
    ClassNode& node = _classes.One();
    Register(node, NodeKind::Class);
    node.layout = layout;
    node.members = _values.Allocate(layout->members.size());
    return &node;
}

std::span<ClassNode> Graph::NewBlankClasses(const ClassLayout* layout, std::size_t count) {
    std::span<ClassNode> nodes = _classes.Allocate(count);
    std::size_t members = layout->members.size();
    // The members of all instances share one run: with 3 instances of 2 members, the last one gets
    // values 4 and 5.
    std::span<Value> values = _values.Allocate(count * members);
    for (std::size_t k = 0; k < count; ++k) {
        Register(nodes[k], NodeKind::Class);
        nodes[k].layout = layout;
        nodes[k].members = values.subspan(k * members, members);
    }
    return nodes;
}

ClassNode* Graph::NewClass(const ClassLayout* layout) {
    return &NewClasses(layout, 1)[0];
}

std::span<ClassNode> Graph::NewClasses(const ClassLayout* layout, std::size_t count) {
    std::span<ClassNode> nodes = NewBlankClasses(layout, count);
    // An empty request must leave here, since the code below uses the first node as a template.
    if (!layout->typed || count == 0) return nodes;
    std::span<Value> first = nodes[0].members;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const TypeInfo& type = layout->members[i].type;
        if (type.kind == BinaryType::Primitive && IsValuePrimitive(type.primitive))
            first[i] = ZeroOf(type.primitive);
    }
    // The types are examined for the first instance only; the others copy its finished values.
    for (std::size_t k = 1; k < count; ++k) std::copy(first.begin(), first.end(), nodes[k].members.begin());
    return nodes;
}

ArrayNode* Graph::NewArray(const TypeInfo& elementType, std::int32_t length) {
    return NewArray(Intern(elementType), length);
}

ArrayNode* Graph::NewArray(const TypeInfo* internedElementType, std::int32_t length) {
    std::int32_t lengths[] = {length};
    return NewArrayOf(ArrayShape::Single, internedElementType, lengths, {});
}

ArrayNode* Graph::NewArray(ArrayShape shape, const TypeInfo& elementType,
                           std::span<const std::int32_t> lengths, std::span<const std::int32_t> lowerBounds) {
    return NewArrayOf(shape, Intern(elementType), lengths, lowerBounds);
}

ArrayNode* Graph::NewArrayOf(ArrayShape shape, const TypeInfo* elementType,
                             std::span<const std::int32_t> lengths,
                             std::span<const std::int32_t> lowerBounds) {
    if (lengths.empty() || lengths.size() > kMaxRank) return nullptr;
    if (!lowerBounds.empty() && lowerBounds.size() != lengths.size()) return nullptr;
    std::int64_t count = 1;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (lengths[i] < 0) return nullptr;
        // Both factors are at most 2^31-1 here, so the 64-bit product cannot overflow before it is
        // checked. Lengths 65536 and 65536 give 2^32 and are refused.
        count *= lengths[i];
        if (count > std::numeric_limits<std::int32_t>::max()) return nullptr;
        std::int64_t low = lowerBounds.empty() ? 0 : lowerBounds[i];
        // The highest index must fit in 32 bits: a lower bound of 2147483647 allows length 1 but
        // not 2.
        if (low + lengths[i] - 1 > std::numeric_limits<std::int32_t>::max()) return nullptr;
    }
    // Nothing is allocated or numbered until the dimensions have passed, so a refused array adds
    // no node.
    ArrayNode& node = _arrays.One();
    Register(node, NodeKind::Array);
    node.shape = shape;
    node.elementType = elementType;
    // One run holds both lists: rank 2 takes four integers, two lengths and then two lower bounds.
    // They start at zero, so omitted bounds need no writing.
    std::span<std::int32_t> dimensions = _dimensions.Allocate(2 * lengths.size());
    node.lengths = dimensions.first(lengths.size());
    std::copy(lengths.begin(), lengths.end(), node.lengths.begin());
    node.lowerBounds = dimensions.last(lengths.size());
    if (!lowerBounds.empty()) std::copy(lowerBounds.begin(), lowerBounds.end(), node.lowerBounds.begin());
    node.elements = _values.Allocate(static_cast<std::size_t>(count));
    Zero(node.elements, *elementType);
    return &node;
}

StringNode* Graph::NewString(std::string text) {
    StringNode& node = _strings.One();
    Register(node, NodeKind::String);
    node.text = std::move(text);
    return &node;
}

Value Graph::NewDecimal(std::string text) {
    // A deque keeps its elements in place when it grows at the end, so earlier decimal values
    // still point to their text.
    return Value::Decimal(&_decimals.emplace_back(std::move(text)));
}

}  // namespace Loom::Nrbf
