#pragma once

namespace Pegloom {

// How a collection's pieces spread over the rows of its furniture: as few rows as hold them, the fuller
// rows first, each row centred. The furniture keeps at least its usual number of rows, so a small
// collection looks the same as a full one, and grows a row at a time past that.
class SlotRows {
public:
    // A slot's place: its row from the first, and its column from the centre in pitches (halves when the
    // row holds an even number).
    struct Cell {
        int row = 0;
        float column = 0;
    };

    SlotRows(int count, int columns, int minRows);

    // The rows the furniture has room for.
    int Rows() const { return _rows; }
    Cell At(int index) const;

private:
    int _count;
    int _used;
    int _rows;
};

}  // namespace Pegloom
