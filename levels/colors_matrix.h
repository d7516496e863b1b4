#pragma once
#include "levels/serializable_matrix.h"

namespace Pegloom::Common {

// A stage's picture: palette indices, or Empty where no bead belongs.
class ColorsMatrix : public SerializableMatrix<int> {
public:
    static constexpr int Empty = -1;

    ColorsMatrix() = default;
    ColorsMatrix(int rows, int columns) : SerializableMatrix<int>(rows, columns) {}

    int GetNonEmptyCellsCount() const;
    // The bounds of the picture; -1 when it has no non-empty cell.
    int GetFirstOpaqueRow() const;
    int GetLastOpaqueRow() const;
    int GetFirstOpaqueColumn() const;
    int GetLastOpaqueColumn() const;

private:
    bool RowHasBead(int row) const;
    bool ColumnHasBead(int column) const;
};

}  // namespace Pegloom::Common
