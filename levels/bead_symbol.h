#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pegloom::Common {

// The shape that stands for a palette colour on its hints and its box, so that a picture can be rebuilt
// without telling the colours apart. In the order colours take them when content names none.
enum class BeadSymbol : int {
    Dot,
    Ring,
    Triangle,
    Square,
    Diamond,
    Star,
    Heart,
    Cross,
    Plus,
    Moon,
    Drop,
    Bolt,
};

constexpr int kBeadSymbolCount = 12;

// The name content writes ("star").
std::string_view BeadSymbolName(BeadSymbol symbol);
std::optional<BeadSymbol> ParseBeadSymbol(std::string_view name);
// "dot, ring, ... or bolt", for a fault's text.
std::string BeadSymbolNamesText();

// A symbol for every palette index: the assigned one where there is one, else the first of the default
// order that no colour of the palette has been assigned, taken in index order (round again when they run
// out).
std::vector<BeadSymbol> CompleteBeadSymbols(const std::vector<std::optional<BeadSymbol>>& assigned);

}  // namespace Pegloom::Common
