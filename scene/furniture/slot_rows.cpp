/*
 * Splits a count into as few rows as the column limit allows and turns an index into a row and a
 * centred column.
 */
#include "scene/furniture/slot_rows.h"

#include <algorithm>

namespace Pegloom {

SlotRows::SlotRows(int count, int columns, int minRows) : _count(std::max(0, count)) {
    columns = std::max(1, columns);
    _used = std::max(1, (_count + columns - 1) / columns);
    _rows = std::max(minRows, _used);
}

SlotRows::Cell SlotRows::At(int index) const {
    const int base = _count / _used, extra = _count % _used;
    int first = 0;
    for (int row = 0; row < _used; ++row) {
        // The first `extra` rows hold one more.
        const int inRow = base + (row < extra ? 1 : 0);
        // Ten in four columns fill 4, 3 and 3, so index 4 gives row 1, column -1.
        if (index < first + inRow || row == _used - 1)
            return {row, static_cast<float>(index - first) - static_cast<float>(inRow - 1) * 0.5f};
        first += inRow;
    }
    return {};
}

}  // namespace Pegloom
