#pragma once
#include <cstdint>

#include "engine/nrbf/types.h"

namespace Loom::Nrbf {

// Something a reference can point at: a class instance, an array or a string. Nodes are owned by
// their graph; values point at them, so shared objects are shared and cycles are plain pointer cycles.
struct Node {
    NodeKind kind = NodeKind::Class;
    std::int32_t id = 0;      // the object id the stream gave it; 0 for nodes built in code
    std::uint32_t index = 0;  // position in its graph, for per-write tables
};

}  // namespace Loom::Nrbf
