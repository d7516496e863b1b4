#pragma once
#include <cstddef>
#include <vector>

namespace Pegloom::Common {

// One row of a SerializableMatrix: its cells, column 0 first.
template <class T>
class MatrixRow {
public:
    MatrixRow() = default;
    explicit MatrixRow(int columns) : _cells(static_cast<std::size_t>(columns)) {}

    int Length() const { return static_cast<int>(_cells.size()); }
    // A bad index throws std::out_of_range rather than reading past the row.
    T& operator[](int index) { return _cells.at(static_cast<std::size_t>(index)); }
    const T& operator[](int index) const { return _cells.at(static_cast<std::size_t>(index)); }

private:
    std::vector<T> _cells;
};

}  // namespace Pegloom::Common
