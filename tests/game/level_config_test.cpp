/*
 * Checks how a level's name becomes readable text: a space goes before each capital from A to Z,
 * then white space is trimmed from both ends. Each pair in the table holds a raw name and the text
 * expected from it, and the single parameterised test runs once for each pair.
 */
#include "levels/level_config.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using Pegloom::Common::CollectionType;
using Pegloom::Levels::Config::LevelConfig;

namespace {

class ReadableLevelName : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(ReadableLevelName, SpaceBeforeEachLatinCapitalThenTrimmed) {
    // Only the name bears on the result; the other arguments just satisfy the constructor.
    LevelConfig level(GetParam().first, CollectionType::Fridge, {}, {}, nullptr);
    EXPECT_EQ(level.GetHumanReadableLevelName(), GetParam().second);
}

// "Big Cat" ends up with two spaces because the capital gets its own whatever stands before it.
// The literals with a no-break space are split before "Cat", since C and a are hex digits and
// would be read as part of the \xA0 escape.
INSTANTIATE_TEST_SUITE_P(Names, ReadableLevelName,
                         ::testing::Values(std::pair{"PinkBunny", "Pink Bunny"}, std::pair{"UFO", "U F O"},
                                           std::pair{"Apple", "Apple"}, std::pair{"heartBig", "heart Big"},
                                           std::pair{"Cat2Go", "Cat2 Go"}, std::pair{"Big Cat", "Big  Cat"},
                                           // Accented capitals get no space, and their bytes stay whole.
                                           std::pair{"\xC3\x89toileRose", "\xC3\x89toile Rose"},
                                           std::pair{"caf\xC3\xA9\xC3\x89t\xC3\xA9",
                                                     "caf\xC3\xA9\xC3\x89t\xC3\xA9"},
                                           std::pair{"  Padded\t", "Padded"}, std::pair{"", ""},
                                           // Unicode spaces at the ends go too (no-break, ideographic);
                                           // inside the name they stay.
                                           std::pair{"\xC2\xA0Sun\xE3\x80\x80", "Sun"},
                                           std::pair{"Big\xC2\xA0"
                                                     "Cat",
                                                     "Big\xC2\xA0"
                                                     " Cat"}));

}  // namespace
