/*
 * Checks a grid that files item numbers under the cells of a box and finds them again by cell. The
 * fixture files 300 items along a diagonal and one wide item along a row, and the tests then
 * query, remove or clear them. Boxes include both of their end cells. An item is stored per cell,
 * so it can be reported several times, and removing it concerns just the cells of the box given.
 */
#include "engine/physics/uniform_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace Loom;

namespace {

// Asks for a box of one cell, whose first and last corner are the same. The result is sorted so
// that the tests don't depend on the order in which the grid reports items.
std::vector<std::uint32_t> ItemsAt(const UniformGrid& grid, int x, int y, int z) {
    std::vector<std::uint32_t> items;
    grid.Query({x, y, z, x, y, z}, [&](std::uint32_t item) { items.push_back(item); });
    std::sort(items.begin(), items.end());
    return items;
}

// Enough cells that the table grows several times while items are filed, with one item over all of them.
class UniformGridTest : public ::testing::Test {
protected:
    static constexpr int kCells = 300;
    // Outside the numbers 0 to 299 used for the small items, so it can't be mistaken for one of
    // them.
    static constexpr std::uint32_t kWide = 1000;
    UniformGrid grid{1};
    void SetUp() override {
        for (int i = 0; i < kCells; ++i) {
            grid.Insert(static_cast<std::uint32_t>(i), {i, 0, -i, i, 0, -i});
            // Filed halfway through, so the table holds entries from before and after it. Its row
            // meets the diagonal only in cell (0, 0, 0), which it shares with item 0.
            if (i == kCells / 2) grid.Insert(kWide, {0, 0, 0, kCells - 1, 0, 0});
        }
    }
};

TEST_F(UniformGridTest, ItemsStayInTheirCellsWhileTheTableGrows) {
    EXPECT_EQ(ItemsAt(grid, 0, 0, 0), (std::vector<std::uint32_t>{0, kWide}));
    EXPECT_EQ(ItemsAt(grid, 7, 0, -7), (std::vector<std::uint32_t>{7}));
    // On the wide item's row but off the diagonal, where item 7 is at z = -7.
    EXPECT_EQ(ItemsAt(grid, 7, 0, 0), (std::vector<std::uint32_t>{kWide}));
    EXPECT_EQ(ItemsAt(grid, kCells - 1, 0, 1 - kCells), (std::vector<std::uint32_t>{kCells - 1}));
    EXPECT_TRUE(ItemsAt(grid, 3, 1, -3).empty());
    int seen = 0;
    // The box covers the diagonal's 300 cells and the row's 300, so 600 reports are expected.
    grid.Query({0, 0, -kCells, kCells, 0, 0}, [&](std::uint32_t) { ++seen; });
    EXPECT_EQ(seen, kCells + kCells) << "the wide item once per cell it is filed in";
}

TEST_F(UniformGridTest, RemovingAnItemLeavesTheOthersInItsCells) {
    grid.Insert(5, {0, 0, 0, 0, 0, 0});  // a second item in the wide one's first cell
    grid.Remove(kWide, {0, 0, 0, kCells - 1, 0, 0});
    EXPECT_EQ(ItemsAt(grid, 0, 0, 0), (std::vector<std::uint32_t>{0, 5}));
    EXPECT_TRUE(ItemsAt(grid, 7, 0, 0).empty());
    grid.Remove(0, {0, 0, 0, 0, 0, 0});
    // Item 5 is also filed at (5, 0, -5). Removing it from this cell must leave that entry alone,
    // which the query further down confirms.
    grid.Remove(5, {0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(ItemsAt(grid, 0, 0, 0).empty());
    grid.Remove(5, {0, 0, 0, 0, 0, 0});        // not there any more: nothing happens
    grid.Remove(9, {40, 40, 40, 41, 41, 41});  // never-used cells
    EXPECT_EQ(ItemsAt(grid, 5, 0, -5), (std::vector<std::uint32_t>{5}));

    // Filed again, the freed entries are used once more and nothing mixes.
    for (int i = 0; i < kCells; ++i) grid.Remove(static_cast<std::uint32_t>(i), {i, 0, -i, i, 0, -i});
    grid.Insert(42, {0, 0, 0, 2, 0, 0});
    EXPECT_EQ(ItemsAt(grid, 2, 0, 0), (std::vector<std::uint32_t>{42}));
    // Item 2 used to be in this cell; neither it nor the new item may turn up here.
    EXPECT_TRUE(ItemsAt(grid, 2, 0, -2).empty());
}

TEST_F(UniformGridTest, ClearEmptiesEveryCell) {
    grid.Clear();
    EXPECT_TRUE(ItemsAt(grid, 0, 0, 0).empty());
    EXPECT_TRUE(ItemsAt(grid, 7, 0, -7).empty());
    // A cleared grid can be filled again at once, without being set up anew.
    grid.Insert(3, {1, 1, 1, 1, 1, 1});
    EXPECT_EQ(ItemsAt(grid, 1, 1, 1), (std::vector<std::uint32_t>{3}));
}

}  // namespace
