#include "levels/colors_matrix.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "levels/mesh_renderers_matrix.h"

using Pegloom::Common::ColorsMatrix;
using Pegloom::Common::MeshRenderersMatrix;

namespace {

// Lines as a picture looks, top line first: the last line becomes row 0. '#' is colour 0, '.' empty.
ColorsMatrix Picture(const std::vector<std::string>& lines) {
    int rows = static_cast<int>(lines.size());
    ColorsMatrix m(rows, rows ? static_cast<int>(lines[0].size()) : 0);
    for (int i = 0; i < rows; ++i)
        for (int c = 0; c < m.ColumnsCount(); ++c) m(rows - 1 - i, c) = lines[i][c] == '.' ? -1 : 0;
    return m;
}

struct BoundsCase {
    const char* title;
    std::vector<std::string> lines;
    int count, firstRow, lastRow, firstColumn, lastColumn;
};

void PrintTo(const BoundsCase& c, std::ostream* os) {
    *os << c.title;
}

class ColorsMatrixBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(ColorsMatrixBounds, CountAndOpaqueBounds) {
    const BoundsCase& c = GetParam();
    ColorsMatrix m = Picture(c.lines);
    EXPECT_EQ(m.GetNonEmptyCellsCount(), c.count);
    EXPECT_EQ(m.GetFirstOpaqueRow(), c.firstRow);
    EXPECT_EQ(m.GetLastOpaqueRow(), c.lastRow);
    EXPECT_EQ(m.GetFirstOpaqueColumn(), c.firstColumn);
    EXPECT_EQ(m.GetLastOpaqueColumn(), c.lastColumn);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ColorsMatrixBounds,
    ::testing::Values(BoundsCase{"NoRows", {}, 0, -1, -1, -1, -1},
                      BoundsCase{"AllEmpty", {"....", "....", "...."}, 0, -1, -1, -1, -1},
                      // The one cell is at row 1 (second line from the bottom), column 2.
                      BoundsCase{"SingleCell", {"....", "..#.", "...."}, 1, 1, 1, 2, 2},
                      // Only the top written line holds beads: that is the last row.
                      BoundsCase{"LastRowOnly", {".##.", "....", "...."}, 2, 2, 2, 1, 2},
                      BoundsCase{"BottomRowOnly", {"....", "#..#"}, 2, 0, 0, 0, 3},
                      BoundsCase{"Diagonal", {"...#.", "..#..", ".#...", "....."}, 3, 1, 3, 1, 3},
                      BoundsCase{"Full", {"##", "##"}, 4, 0, 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(ColorsMatrix, AnyValueButMinusOneIsABead) {
    ColorsMatrix m(1, 3);  // cells start at 0, palette index 0: all beads
    EXPECT_EQ(m.GetNonEmptyCellsCount(), 3);
    m(0, 1) = -1;
    m(0, 2) = 7;
    EXPECT_EQ(m.GetNonEmptyCellsCount(), 2);
    EXPECT_EQ(m.GetLastOpaqueColumn(), 2);
}

TEST(SerializableMatrix, SizeDefaultsAndBadIndices) {
    ColorsMatrix none;
    EXPECT_EQ(none.RowsCount(), 0);
    EXPECT_EQ(none.ColumnsCount(), 0);
    EXPECT_THROW(none(0, 0), std::out_of_range);

    ColorsMatrix m(2, 3);
    EXPECT_EQ(m.RowsCount(), 2);
    EXPECT_EQ(m.ColumnsCount(), 3);
    EXPECT_THROW(m(2, 0), std::out_of_range);
    EXPECT_THROW(m(0, 3), std::out_of_range);
    EXPECT_THROW(m(-1, 0), std::out_of_range);

    MeshRenderersMatrix renderers(2, 2);
    EXPECT_FALSE(renderers(1, 1));  // an empty handle where the model has no bead
}

}  // namespace
