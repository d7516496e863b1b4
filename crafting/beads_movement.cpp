#include "crafting/beads_movement.h"

#include <algorithm>

namespace Pegloom {

BeadsMovement::BeadsMovement(int rowsCount, int columnsCount)
    : _rowsCount(rowsCount),
      _columnsCount(columnsCount),
      _currentIndex(-1),
      _fieldSize(rowsCount * columnsCount) {}

bool BeadsMovement::MoveNext() {
    _currentIndex = std::min(_currentIndex + 1, _fieldSize);
    return _currentIndex != _fieldSize;
}

bool BeadsMovement::Rollback() {
    _currentIndex = std::max(-1, _currentIndex - 1);
    return _currentIndex != -1;
}

void BeadsMovement::GetCurrentPosition(int& row, int& column) const {
    // Floor division, so the two out-of-range ends map to rows R and -1 as documented; never used.
    int step = _currentIndex;
    int k = step >= 0 ? step / _columnsCount : -((-step + _columnsCount - 1) / _columnsCount);
    int m = step - k * _columnsCount;
    row = _rowsCount - 1 - k;
    column = (row % 2 != 0) ? m : _columnsCount - 1 - m;
}

}  // namespace Pegloom
