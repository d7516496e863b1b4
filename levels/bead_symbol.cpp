/*
 * Converts bead symbols to and from their names and fills in symbols for colours that have none.
 * One table in enum order serves all of it, with a symbol's value as its index.
 */
#include "levels/bead_symbol.h"

#include <algorithm>
#include <array>

namespace Pegloom::Common {

namespace {

// The order must match the enum, since lookups cast between position and symbol; a swap would
// silently rename symbols.
constexpr std::array<std::string_view, kBeadSymbolCount> kNames{
    "dot", "ring", "triangle", "square", "diamond", "star", "heart", "cross", "plus", "moon", "drop", "bolt",
};

}  // namespace

std::string_view BeadSymbolName(BeadSymbol symbol) {
    // A negative value becomes a huge index here, so the one comparison below turns away both
    // ends.
    auto i = static_cast<std::size_t>(symbol);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

std::optional<BeadSymbol> ParseBeadSymbol(std::string_view name) {
    auto it = std::find(kNames.begin(), kNames.end(), name);
    if (it == kNames.end()) return std::nullopt;
    return static_cast<BeadSymbol>(it - kNames.begin());
}

std::string BeadSymbolNamesText() {
    std::string text;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (i > 0) text += i + 1 == kNames.size() ? " or " : ", ";
        text += kNames[i];
    }
    return text;
}

// With only the second of three colours assigned Ring, the free list starts dot, triangle, and the
// result is dot, ring, triangle. Assigned symbols may repeat and are kept as given.
std::vector<BeadSymbol> CompleteBeadSymbols(const std::vector<std::optional<BeadSymbol>>& assigned) {
    std::array<bool, kBeadSymbolCount> taken{};
    for (const auto& symbol : assigned)
        if (symbol) taken[static_cast<std::size_t>(*symbol)] = true;
    std::vector<BeadSymbol> free;
    for (int i = 0; i < kBeadSymbolCount; ++i)
        if (!taken[static_cast<std::size_t>(i)]) free.push_back(static_cast<BeadSymbol>(i));
    // Every symbol named already: the defaults go round the whole order again.
    if (free.empty())
        for (int i = 0; i < kBeadSymbolCount; ++i) free.push_back(static_cast<BeadSymbol>(i));
    std::vector<BeadSymbol> result;
    result.reserve(assigned.size());
    std::size_t next = 0;
    // The list is never empty after the refill above, so the remainder is defined; it wraps once
    // the free symbols run out.
    for (const auto& symbol : assigned) result.push_back(symbol ? *symbol : free[next++ % free.size()]);
    return result;
}

}  // namespace Pegloom::Common
