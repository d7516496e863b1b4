#pragma once
#include <string>
#include <vector>

#include "platform/scene.h"

namespace Pegloom {

// One board of a finished piece: its size and the part of it any of its stages fills.
struct RecordedBoard {
    int rows = 0, columns = 0;
    int firstRow = 0, lastRow = -1, firstColumn = 0, lastColumn = -1;  // empty while last < first
    bool ironed = false;  // a stage on it was ironed, so its beads end fused

    bool HasCells() const { return lastRow >= firstRow && lastColumn >= firstColumn; }
};

// One bead of a finished piece, in the order the player placed it.
struct RecordedBead {
    int board = 0;
    int row = 0, column = 0;
    int color = 0;           // palette index
    bool preplaced = false;  // a skipped stage's: on the board before the first bead is placed

    bool operator==(const RecordedBead&) const = default;
};

// A finished piece as the gallery keeps it: what its picture and timelapse are drawn from.
struct PieceRecording {
    std::string levelName;
    std::string title;  // the level's name as the player reads it
    std::vector<Color> palette;
    std::vector<RecordedBoard> boards;
    std::vector<RecordedBead> beads;  // preplaced ones first
};

}  // namespace Pegloom
