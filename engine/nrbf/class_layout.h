#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/library.h"
#include "engine/nrbf/type_info.h"

namespace Loom::Nrbf {

struct MemberInfo {
    std::string name;
    TypeInfo type;
};

// A class description: what one metadata record states, shared by every instance that refers to it.
struct ClassLayout {
    std::string name;                  // full type name
    const Library* library = nullptr;  // none for system classes
    bool typed = true;                 // members carry types; untyped members may hold any value
    std::vector<MemberInfo> members;   // in stream order
    std::uint32_t index = 0;           // position in its graph, for per-write tables

    bool IsSystem() const { return library == nullptr; }
    // Position of the member called `member`, or -1.
    int IndexOf(std::string_view member) const {
        for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i].name == member) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace Loom::Nrbf
