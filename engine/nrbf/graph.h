#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/arena.h"
#include "engine/nrbf/array_node.h"
#include "engine/nrbf/class_layout.h"
#include "engine/nrbf/class_node.h"
#include "engine/nrbf/library.h"
#include "engine/nrbf/string_node.h"
#include "engine/nrbf/type_info.h"
#include "engine/nrbf/value.h"

namespace Loom::Nrbf {

// One object graph: it owns every node, class description and library, and names the root. Nodes never
// move while the graph lives (moving the graph keeps them too), so values and callers may hold pointers.
class Graph {
public:
    Graph() = default;
    Graph(Graph&&) noexcept = default;
    Graph& operator=(Graph&&) noexcept = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // Empties the graph but keeps the memory of its nodes and values, so that a graph rebuilt or read
    // again and again (the profile on every save) does not touch fresh memory each time. Every pointer
    // into the graph is invalid afterwards.
    void Clear();

    // One library per name: adding a name twice gives the same library.
    const Library* AddLibrary(std::string_view name);
    const ClassLayout* AddLayout(ClassLayout layout);
    // The graph's shared copy of a type, used for array elements.
    const TypeInfo* Intern(const TypeInfo& type);

    // A new instance; typed primitive members start at zero, all others null.
    ClassNode* NewClass(const ClassLayout* layout);
    // `count` new instances side by side, as NewClass makes them: cheaper for many small structs.
    std::span<ClassNode> NewClasses(const ClassLayout* layout, std::size_t count);
    // A zero-based single-dimension array; primitive elements start at zero, all others null.
    ArrayNode* NewArray(const TypeInfo& elementType, std::int32_t length);
    // The same with an element type from Intern: no look-up, for graphs of many arrays of one type.
    ArrayNode* NewArray(const TypeInfo* internedElementType, std::int32_t length);
    // Any shape. Lower bounds default to zeros. Null when the dimensions are not valid (rank 0 or above
    // 32, a negative length, more than 2^31-1 elements, a lower bound that overflows).
    ArrayNode* NewArray(ArrayShape shape, const TypeInfo& elementType, std::span<const std::int32_t> lengths,
                        std::span<const std::int32_t> lowerBounds = {});
    StringNode* NewString(std::string text);
    Value NewDecimal(std::string text);

    Node* Root() const { return _root; }
    void SetRoot(Node* root) { _root = root; }

    std::size_t NodeCount() const { return _nodeCount; }
    // Every node, reachable or not, in no particular order.
    template <class F>
    void ForEachNode(F&& f) {
        _classes.ForEach(f);
        _arrays.ForEach(f);
        _strings.ForEach(f);
    }
    std::size_t LibraryCount() const { return _libraries.size(); }
    std::size_t LayoutCount() const { return _layouts.size(); }

    static constexpr std::size_t kMaxRank = 32;

private:
    friend class Reader;
    // An instance with every member null, for the reader, which sets each one.
    ClassNode* NewBlankClass(const ClassLayout* layout);
    // `count` of them side by side, their members too.
    std::span<ClassNode> NewBlankClasses(const ClassLayout* layout, std::size_t count);
    // NewArray with an element type already interned in this graph.
    ArrayNode* NewArrayOf(ArrayShape shape, const TypeInfo* elementType,
                          std::span<const std::int32_t> lengths, std::span<const std::int32_t> lowerBounds);
    void Zero(std::span<Value> slots, const TypeInfo& type);
    Value ZeroOf(PrimitiveType p);
    template <class N>
    void Register(N& node, NodeKind kind) {
        node.kind = kind;
        node.index = _nodeCount++;
    }

    Arena<ClassNode> _classes;
    Arena<ArrayNode> _arrays;
    Arena<StringNode> _strings;
    Arena<Value> _values;
    Arena<std::int32_t> _dimensions;
    std::deque<std::string> _decimals;
    std::vector<std::unique_ptr<Library>> _libraries;
    std::map<std::string, const Library*, std::less<>> _libraryByName;
    std::vector<std::unique_ptr<ClassLayout>> _layouts;
    std::set<TypeInfo> _types;
    const std::string* _decimalZero = nullptr;
    Node* _root = nullptr;
    std::uint32_t _nodeCount = 0;
};

}  // namespace Loom::Nrbf
