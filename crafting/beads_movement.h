#pragma once

namespace Pegloom {

// The order in which a stage's cells are visited: from the last row down to row 0, snaking, with the
// direction in a row set by the parity of the row's index. Knows nothing of colours or empty cells.
class BeadsMovement {
public:
    BeadsMovement(int rowsCount, int columnsCount);

    // False exactly when the cursor has gone past the last cell.
    bool MoveNext();
    // False exactly when the cursor has gone before the first cell.
    bool Rollback();
    // Valid after a move that returned true.
    void GetCurrentPosition(int& row, int& column) const;

private:
    int _rowsCount;
    int _columnsCount;
    int _currentIndex;
    int _fieldSize;
};

}  // namespace Pegloom
