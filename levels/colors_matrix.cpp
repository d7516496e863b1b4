/*
 * Works out how much of the picture is filled and where its edges lie. Each of the four bounds
 * comes from a search that starts at its own side and stops at the first row or column the private
 * scans find a bead in. Nothing is cached, so a call sees the cells as they are at that moment.
 */
#include "levels/colors_matrix.h"

namespace Pegloom::Common {

int ColorsMatrix::GetNonEmptyCellsCount() const {
    int count = 0;
    for (int r = 0; r < RowsCount(); ++r)
        for (int c = 0; c < ColumnsCount(); ++c)
            if ((*this)(r, c) != Empty) ++count;
    return count;
}

bool ColorsMatrix::RowHasBead(int row) const {
    for (int c = 0; c < ColumnsCount(); ++c)
        if ((*this)(row, c) != Empty) return true;
    return false;
}

bool ColorsMatrix::ColumnHasBead(int column) const {
    for (int r = 0; r < RowsCount(); ++r)
        if ((*this)(r, column) != Empty) return true;
    return false;
}

int ColorsMatrix::GetFirstOpaqueRow() const {
    for (int r = 0; r < RowsCount(); ++r)
        if (RowHasBead(r)) return r;
    return -1;
}

// Searches from the high end. With beads only in rows 2 and 4 of 6, the first row is 2 and the
// last is 4, so the picture is 4 - 2 + 1 = 3 rows high.
int ColorsMatrix::GetLastOpaqueRow() const {
    for (int r = RowsCount() - 1; r >= 0; --r)
        if (RowHasBead(r)) return r;
    return -1;
}

int ColorsMatrix::GetFirstOpaqueColumn() const {
    for (int c = 0; c < ColumnsCount(); ++c)
        if (ColumnHasBead(c)) return c;
    return -1;
}

int ColorsMatrix::GetLastOpaqueColumn() const {
    for (int c = ColumnsCount() - 1; c >= 0; --c)
        if (ColumnHasBead(c)) return c;
    return -1;
}

}  // namespace Pegloom::Common
