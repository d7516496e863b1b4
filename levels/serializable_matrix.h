#pragma once
#include <cstddef>
#include <vector>

#include "levels/matrix_row.h"

namespace Pegloom::Common {

// A rectangular grid addressed (row, column), stored row by row, row 0 first.
template <class T>
class SerializableMatrix {
public:
    SerializableMatrix() = default;
    // Every cell starts at T's default: 0 for numbers, an empty handle for references.
    SerializableMatrix(int rows, int columns)
        : _rows(static_cast<std::size_t>(rows), MatrixRow<T>(columns)) {}

    int RowsCount() const { return static_cast<int>(_rows.size()); }
    // The length of row 0; all rows are taken to share it.
    int ColumnsCount() const { return _rows.empty() ? 0 : _rows.front().Length(); }

    // A bad index throws std::out_of_range.
    T& operator()(int row, int column) { return _rows.at(static_cast<std::size_t>(row))[column]; }
    const T& operator()(int row, int column) const { return _rows.at(static_cast<std::size_t>(row))[column]; }

private:
    std::vector<MatrixRow<T>> _rows;
};

}  // namespace Pegloom::Common
