#pragma once
#include <cstdint>
#include <span>

#include "engine/nrbf/node.h"
#include "engine/nrbf/type_info.h"
#include "engine/nrbf/value.h"

namespace Loom::Nrbf {

// An array of any rank. Single-dimension arrays of primitives, strings or objects are written with the
// compact ArraySingle records; every other array as a BinaryArray.
struct ArrayNode : Node {
    ArrayShape shape = ArrayShape::Single;
    const TypeInfo* elementType = nullptr;  // shared through the graph
    std::span<std::int32_t> lengths;        // one per dimension
    std::span<std::int32_t> lowerBounds;    // one per dimension; zeros unless the shape has offsets
    std::span<Value> elements;              // row-major: the last index varies fastest

    std::size_t Rank() const { return lengths.size(); }
};

}  // namespace Loom::Nrbf
