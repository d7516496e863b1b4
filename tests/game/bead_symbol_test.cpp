/*
 * Checks how CompleteBeadSymbols fills the gaps in a list of optional symbols, one entry per
 * colour, through a small table of inputs and expected lists. The two longer inputs are built from
 * kBeadSymbolCount, so each holds exactly one colour more than there are symbols and forces a
 * repeat. An empty list must give an empty list.
 */
#include "levels/bead_symbol.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using Pegloom::Common::BeadSymbol;
using Pegloom::Common::CompleteBeadSymbols;
using Pegloom::Common::kBeadSymbolCount;

namespace {

// More colours than symbols: the defaults go round the order again, after the symbols content named.
TEST(BeadSymbolTest, DefaultsGoRoundAgainOnceEverySymbolIsTaken) {
    struct Case {
        const char* title;
        std::vector<std::optional<BeadSymbol>> assigned;
        std::vector<BeadSymbol> expected;
    };
    // The sized constructor leaves each optional empty, so no colour here has a named symbol.
    std::vector<std::optional<BeadSymbol>> thirteen(static_cast<std::size_t>(kBeadSymbolCount) + 1);
    std::vector<BeadSymbol> thirteenExpected;
    for (int i = 0; i < kBeadSymbolCount; ++i) thirteenExpected.push_back(static_cast<BeadSymbol>(i));
    thirteenExpected.push_back(BeadSymbol::Dot);

    std::vector<std::optional<BeadSymbol>> allNamed;
    std::vector<BeadSymbol> allNamedExpected;
    // Named in reverse, so a result that ignored the names and dealt symbols in order would fail.
    for (int i = kBeadSymbolCount - 1; i >= 0; --i) {
        allNamed.emplace_back(static_cast<BeadSymbol>(i));
        allNamedExpected.push_back(static_cast<BeadSymbol>(i));
    }
    allNamed.emplace_back();
    allNamedExpected.push_back(BeadSymbol::Dot);

    const Case cases[] = {
        {"thirteen colours, none named", thirteen, thirteenExpected},
        {"every symbol named, then one colour more", allNamed, allNamedExpected},
        {"no colour", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CompleteBeadSymbols(c.assigned), c.expected) << c.title;
}

}  // namespace
