#pragma once
#include <string>

#include "engine/nrbf/node.h"

namespace Loom::Nrbf {

// A string object; one node per string record, so a string referred to twice is one node.
struct StringNode : Node {
    std::string text;  // UTF-8
};

}  // namespace Loom::Nrbf
