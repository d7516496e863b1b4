#pragma once
// The reason for a failure, put together out of line and only when something fails, so that the hot
// paths of the reader and the writer carry no string building.
#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Loom::Nrbf {

struct ReasonPart {
    ReasonPart(const char* s) : text(s) {}
    ReasonPart(std::string_view s) : text(s) {}
    ReasonPart(const std::string& s) : text(s) {}
    template <std::integral I>
    ReasonPart(I n) : number(static_cast<long long>(n)), isNumber(true) {}

    std::string_view text;
    long long number = 0;
    bool isNumber = false;
};

[[gnu::cold]] std::string JoinReason(std::initializer_list<ReasonPart> parts);

}  // namespace Loom::Nrbf
