/*
 * Turns a level's stages and the beads reported for them into one list of beads on boards. Begin
 * assigns every stage a board and records the skipped stages' beads; each CompleteStage then
 * consumes the next played stage in order, and End hands the piece over. Occupy guards both ways
 * in, so a cell yields at most one bead however many stages cover it.
 */
#include "gallery/piece_recorder.h"

#include <algorithm>

#include "platform/rendering.h"

namespace Pegloom {

namespace {
const Color kMissingColor = Color::Hex(0x9e9e9e);
}  // namespace

void PieceRecorder::Begin(const Levels::Config::LevelConfig& level) {
    // Only the address is kept, and CompleteStage reads the stages through it, so the level must
    // stay alive and in place until End.
    _level = &level;
    _recording = true;
    _piece = PieceRecording();
    _piece.levelName = level.LevelName();
    _piece.title = level.GetHumanReadableLevelName();
    for (const MaterialPtr& material : level.Palette())
        _piece.palette.push_back(material ? material->GetColor() : kMissingColor);
    _playedStages.clear();
    _stageBoards.clear();
    _occupied.clear();
    _nextPlayed = 0;

    const auto& stages = level.LevelStages();
    std::size_t beads = 0;
    for (const auto& stage : stages)
        beads += static_cast<std::size_t>(stage.Pixels().GetNonEmptyCellsCount());
    // Cells that several stages share are counted once for each, so this may reserve more than is
    // used.
    _piece.beads.reserve(beads);
    int current = -1;  // the board of the last stage played
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const auto& stage = stages[i];
        // Only played stages move `current`. With a played stage, a skipped one that does not add
        // and a played one that adds at the same size, the boards are 0, 1 and 0.
        int board = BoardFor(stage, current);
        _stageBoards.push_back(board);
        if (stage.NeedsIroning()) _piece.boards[static_cast<std::size_t>(board)].ironed = true;
        if (stage.SkipStage()) {
            Preplace(stage, board);
        } else {
            current = board;
            _playedStages.push_back(static_cast<int>(i));
        }
    }
}

// As the beads screen does: a new board unless the stage adds to the one in place. A skipped stage that
// does not add to it gets a board of its own and leaves the one in place to the stages after it.
int PieceRecorder::BoardFor(const Levels::Config::LevelStage& stage, int current) {
    const Common::ColorsMatrix& pixels = stage.Pixels();
    int rows = pixels.RowsCount(), columns = pixels.ColumnsCount();
    int board = current;
    // A stage that asks to add still gets a new board when none is in place or the sizes differ,
    // because cell indices would not match.
    if (!stage.AddToPreviousStage() || board < 0 ||
        _piece.boards[static_cast<std::size_t>(board)].rows != rows ||
        _piece.boards[static_cast<std::size_t>(board)].columns != columns) {
        RecordedBoard made;
        made.rows = rows;
        made.columns = columns;
        // Starting past the end, with the last row and column at -1, lets the first filled stage
        // set all four limits through min and max. Until then HasCells is false.
        made.firstRow = rows;
        made.firstColumn = columns;
        _piece.boards.push_back(made);
        // Added together with the board, so that one index serves both lists.
        _occupied.emplace_back(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0);
        board = static_cast<int>(_piece.boards.size()) - 1;
    }
    // Taken only after the push above, which may move the boards in memory.
    RecordedBoard& b = _piece.boards[static_cast<std::size_t>(board)];
    // A stage without opaque cells leaves the board's limits as they are.
    if (pixels.GetFirstOpaqueRow() >= 0) {
        b.firstRow = std::min(b.firstRow, pixels.GetFirstOpaqueRow());
        b.lastRow = std::max(b.lastRow, pixels.GetLastOpaqueRow());
        b.firstColumn = std::min(b.firstColumn, pixels.GetFirstOpaqueColumn());
        b.lastColumn = std::max(b.lastColumn, pixels.GetLastOpaqueColumn());
    }
    return board;
}

void PieceRecorder::Preplace(const Levels::Config::LevelStage& stage, int board) {
    const Common::ColorsMatrix& pixels = stage.Pixels();
    for (int row = 0; row < pixels.RowsCount(); ++row)
        for (int column = 0; column < pixels.ColumnsCount(); ++column) {
            int color = pixels(row, column);
            // The empty test comes first, so that a blank cell is not marked as taken and a later
            // stage can still fill it.
            if (color != Common::ColorsMatrix::Empty && Occupy(board, row, column))
                _piece.beads.push_back({board, row, column, color, true});
        }
}

// Claims a cell and returns true only the first time; cells outside the board are refused. Cells
// are stored row by row: row 2, column 3 on a board 10 wide is entry 23.
bool PieceRecorder::Occupy(int board, int row, int column) {
    const RecordedBoard& b = _piece.boards[static_cast<std::size_t>(board)];
    if (row < 0 || column < 0 || row >= b.rows || column >= b.columns) return false;
    std::uint8_t& cell = _occupied[static_cast<std::size_t>(board)]
                                  [static_cast<std::size_t>(row) * static_cast<std::size_t>(b.columns) +
                                   static_cast<std::size_t>(column)];
    if (cell) return false;
    cell = 1;
    return true;
}

int PieceRecorder::NextStageBoard() const {
    if (!_recording || _nextPlayed >= _playedStages.size()) return -1;
    return _stageBoards[static_cast<std::size_t>(_playedStages[_nextPlayed])];
}

// Call once for each played stage, in order, even if `cells` is empty: the call itself moves on to
// the next stage. Without a stage left it does nothing.
void PieceRecorder::CompleteStage(std::span<const Cell> cells, const Profile::WrongStagesColors& wrong) {
    int board = NextStageBoard();
    if (board < 0) return;
    // The step forward must follow NextStageBoard, which reads the same position.
    const auto& stage = _level->LevelStages()[static_cast<std::size_t>(_playedStages[_nextPlayed++])];
    const Common::ColorsMatrix& pixels = stage.Pixels();
    const auto& wrongBeads = wrong.WrongBeadColors();
    for (const Cell& cell : cells) {
        // Negative positions pass this test but are turned away by Occupy.
        if (cell.row >= pixels.RowsCount() || cell.column >= pixels.ColumnsCount()) continue;
        if (!Occupy(board, cell.row, cell.column)) continue;
        int color = pixels(cell.row, cell.column);
        // The last wrong bead recorded for the cell is the one that stayed.
        auto it = std::find_if(wrongBeads.rbegin(), wrongBeads.rend(), [&](const Profile::WrongBeadColor& w) {
            return w.Row == cell.row && w.Column == cell.column;
        });
        if (it != wrongBeads.rend()) color = it->ColorIndex;
        // A negative colour cannot be a palette index, so no bead is recorded for it.
        if (color < 0) continue;
        _piece.beads.push_back({board, cell.row, cell.column, color, false});
    }
}

// The piece is moved out, so Piece() has nothing dependable to show until Begin resets it. With
// recording off, CompleteStage returns before it would use the null level.
PieceRecording PieceRecorder::End() {
    _recording = false;
    _level = nullptr;
    return std::move(_piece);
}

}  // namespace Pegloom
