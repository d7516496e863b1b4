/*
 * Steps a BeadsMovement cursor through small grids and checks the cells it reports. The cursor
 * starts before the first cell, so MoveNext comes before the first useful GetCurrentPosition, and
 * Rollback undoes a step. Rows run from the last down to 0; even rows go right to left and odd
 * rows left to right.
 */
#include "crafting/beads_movement.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Pegloom::BeadsMovement;

namespace {

using Cells = std::vector<std::pair<int, int>>;

Cells Walk(int rows, int columns) {
    BeadsMovement m(rows, columns);
    Cells cells;
    while (m.MoveNext()) {
        int r, c;
        m.GetCurrentPosition(r, c);
        cells.emplace_back(r, c);
    }
    return cells;
}

struct WalkCase {
    int rows, columns;
    Cells expected;
};

class SnakeOrder : public ::testing::TestWithParam<WalkCase> {};

TEST_P(SnakeOrder, VisitsRowsFromTheLastWithDirectionByRowParity) {
    const WalkCase& c = GetParam();
    EXPECT_EQ(Walk(c.rows, c.columns), c.expected);
}

// With no rows or no columns, the first MoveNext must return false, so the walk is empty.
INSTANTIATE_TEST_SUITE_P(
    Examples, SnakeOrder,
    ::testing::Values(
        WalkCase{
            3,
            4,
            {{2, 3}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}},
        WalkCase{2, 3, {{1, 0}, {1, 1}, {1, 2}, {0, 2}, {0, 1}, {0, 0}}}, WalkCase{1, 1, {{0, 0}}},
        WalkCase{0, 5, {}}, WalkCase{4, 0, {}}));

TEST(BeadsMovement, StaysAtTheEndsAndComesBack) {
    BeadsMovement m(2, 2);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(m.MoveNext());
    EXPECT_FALSE(m.MoveNext());
    // A failed move must not push the cursor further out, or the single Rollback below would not
    // reach the last cell.
    EXPECT_FALSE(m.MoveNext());
    EXPECT_TRUE(m.Rollback());  // back on the last cell
    int r, c;
    m.GetCurrentPosition(r, c);
    EXPECT_EQ(std::make_pair(r, c), std::make_pair(0, 0));
    // From the fourth cell, three steps back reach the first; the next one leaves the grid and
    // returns false.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(m.Rollback());
    EXPECT_FALSE(m.Rollback());
    EXPECT_FALSE(m.Rollback());
    EXPECT_TRUE(m.MoveNext());
    m.GetCurrentPosition(r, c);
    EXPECT_EQ(std::make_pair(r, c), std::make_pair(1, 0));
}

TEST(BeadsMovement, OutOfRangeEndsMapOutsideTheMatrix) {
    BeadsMovement before(3, 4);
    int r, c;
    before.GetCurrentPosition(r, c);
    EXPECT_EQ(r, 3);
    BeadsMovement after(3, 4);
    while (after.MoveNext()) {
    }
    after.GetCurrentPosition(r, c);
    EXPECT_EQ(r, -1);
}

}  // namespace
