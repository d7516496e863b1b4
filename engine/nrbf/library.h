#pragma once
#include <cstdint>
#include <string>

namespace Loom::Nrbf {

// A code library that classes belong to, by its full display name ("Game, Version=1.0.0.0, ...").
// Libraries are owned and shared by their graph, one per name.
struct Library {
    std::string name;
    std::uint32_t index = 0;  // position in its graph, for per-write tables
};

}  // namespace Loom::Nrbf
