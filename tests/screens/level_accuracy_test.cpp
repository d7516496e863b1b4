/*
 * Checks the percentage a player gets for a level. The table feeds bead totals and wrong counts
 * straight to the calculation and pins down its rounding, the next test builds a small level with
 * a saved result to check how those two numbers are gathered, and the last one checks the text
 * made from the percentage.
 */
#include "screens/level_accuracy.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using Pegloom::Screens::Accuracy;
using Pegloom::Screens::AccuracyText;
using Pegloom::Screens::LevelAccuracy;

namespace {

struct AccuracyCase {
    int total;
    int wrong;
    double accuracy;
};

// GoogleTest finds this by argument-dependent lookup when it names a failing case, so it has to
// stay in the same namespace as AccuracyCase.
void PrintTo(const AccuracyCase& c, std::ostream* os) {
    *os << c.wrong << " wrong of " << c.total;
}

class LevelAccuracyTable : public ::testing::TestWithParam<AccuracyCase> {};

TEST_P(LevelAccuracyTable, IsTheRoundedShareOfRightBeads) {
    // Exact comparison of doubles works here because each expected value is a whole number. The
    // rounding falls on the wrong share, which is then taken from 100: 3 wrong of 8 is 37.5,
    // rounded to 38, giving 62.
    const AccuracyCase& c = GetParam();
    EXPECT_EQ(Accuracy(c.total, c.wrong), c.accuracy);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelAccuracyTable,
                         ::testing::Values(AccuracyCase{8, 0, 100}, AccuracyCase{8, 1, 88},
                                           AccuracyCase{8, 3, 62}, AccuracyCase{3, 1, 67},
                                           // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2, 2.5 to 2.
                                           AccuracyCase{200, 1, 100}, AccuracyCase{200, 3, 98},
                                           AccuracyCase{200, 5, 98},
                                           // Worked out in single precision: 57.5 (double: 57.4999...) goes
                                           // to 58, and 29.4999981 (double: 29.5) to 29.
                                           AccuracyCase{40, 23, 42}, AccuracyCase{200, 59, 71},
                                           // Not clamped.
                                           AccuracyCase{2, 3, -50}));

// One row of four cells: the first `cells` hold colour 0 and the rest are empty, so `cells` is the
// stage's bead count.
Pegloom::Levels::Config::LevelStage Stage(int cells, Pegloom::Levels::Config::LevelStage::Flags flags = {}) {
    Pegloom::Common::ColorsMatrix pixels(1, 4);
    for (int c = 0; c < 4; ++c) pixels(0, c) = c < cells ? 0 : Pegloom::Common::ColorsMatrix::Empty;
    return {{0}, pixels, flags};
}

// Every stage counts towards the total, a skipped one and one added to a board too, and the wrong beads
// of every stage's record count.
TEST(LevelAccuracy, CountsEveryStageAndEveryWrongBead) {
    Pegloom::Levels::Config::LevelStage::Flags skipped, added;
    skipped.skipStage = true;
    added.addToPreviousStage = true;
    std::vector<Pegloom::Levels::Config::LevelStage> stages{Stage(3), Stage(4, skipped), Stage(1, added)};
    Pegloom::Levels::Config::LevelConfig level("Dots", Pegloom::Common::CollectionType::Fridge, {},
                                               std::move(stages), nullptr);
    Pegloom::Profile::LevelResult result("Dots");
    // One record per stage, matched by index; the middle one stays empty, so that stage adds four
    // beads and no mistakes.
    result.WrongStagesColors().resize(3);
    result.WrongStagesColors()[0].WrongBeadColors().push_back({0, 0, 1});
    result.WrongStagesColors()[2].WrongBeadColors().push_back({0, 0, 1});
    EXPECT_EQ(LevelAccuracy(level, &result), 75) << "2 wrong of 8";
    // With no saved result nothing counts as wrong.
    EXPECT_EQ(LevelAccuracy(level, nullptr), 100);
}

TEST(LevelAccuracy, IsWrittenAsAWholeNumber) {
    EXPECT_EQ(AccuracyText(88), "Accuracy: 88%");
    EXPECT_EQ(AccuracyText(100), "Accuracy: 100%");
    EXPECT_EQ(AccuracyText(-50), "Accuracy: -50%");
}

}  // namespace
