/*
 * Lays a piece out once, in the constructor, and then draws it at any stage from bare boards to
 * fused beads. The layout fixes one cell size for all boards, the image height and an origin for
 * each board; CellCentre turns board cells into pixels from these. Each public paint method goes
 * through PaintBeadAt, which blends between the loose and the fused look. PaintBead draws over
 * what the canvas holds, while the other paint methods start from a fresh background.
 */
#include "gallery/piece_painter.h"

#include <algorithm>
#include <cmath>

namespace Pegloom {

namespace {

const Color kBackground = Color::Hex(0xf7f4ef);
const Color kPegboard = Color::Hex(0xe4e0da);
const Color kPeg = Color::Hex(0xd2cdc6);
const Color kTitle = Color::Hex(0x4a4643);

// A bead from above is a ring; melted it spreads into a rounded square that meets its neighbours.
struct BeadLook {
    // The three lengths are shares of a cell, measured from its centre; the last two set the
    // strength of the shading.
    float half, corner, hole, highlight, edgeShade;
};
// Half equal to corner makes a full circle, and 0.44 leaves a gap of 0.12 cell between neighbours.
constexpr BeadLook kLoose{0.44f, 0.44f, 0.16f, 0.45f, 0.35f};
// Just over half a cell, so fused neighbours overlap slightly and no seam shows between them.
constexpr BeadLook kFused{0.51f, 0.14f, 0.0f, 0.25f, 0.2f};

// Eases in and out, flat at both ends: 0.25 gives 0.0625 * 2.5, about 0.156, and 0.5 stays 0.5.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Both ends count, so 3 to 5 is 3 cells. A board without cells has its last before its first and
// gives 0.
int Span(int first, int last) {
    return std::max(0, last - first + 1);
}

}  // namespace

PiecePainter::PiecePainter(const PieceRecording& piece, int width, Font* font, int shadeSteps)
    : _piece(piece), _font(font), _shadeSteps(shadeSteps), _width(std::max(16, width)) {
    float margin = kMarginShare * static_cast<float>(_width);
    float columns = 0, rows = 0;
    int shown = 0;
    for (const RecordedBoard& b : piece.boards) {
        if (!b.HasCells()) continue;
        columns += static_cast<float>(Span(b.firstColumn, b.lastColumn));
        rows = std::max(rows, static_cast<float>(Span(b.firstRow, b.lastRow)));
        ++shown;
    }
    // Gaps lie only between boards that have cells: three such boards add 3 cells of width, one
    // adds none.
    columns += kBoardGapCells * static_cast<float>(std::max(0, shown - 1));
    float room = static_cast<float>(_width) - 2 * margin;
    // With nothing to show, the whole room serves as the cell size, which avoids dividing by zero.
    _cell = columns > 0 ? room / columns : room;
    // Tall boards are held back by height instead: 40 rows at width 1080 allow 1350 / 40 = 33.75
    // pixels a cell.
    if (rows > 0) _cell = std::min(_cell, kMaxHeightShare * static_cast<float>(_width) / rows);
    // Whole pixels keep every cell the same size on screen; the width this gives up is shared
    // between both sides below.
    _cell = std::floor(_cell);
    float boardsHeight = rows * _cell;
    float title = font ? kTitleShare * static_cast<float>(_width) : 0;
    float below = font ? margin * 0.5f + title * 1.3f : 0;
    _height = static_cast<int>(std::ceil(2 * margin + boardsHeight + below));
    _titleBaseline = margin + title * 0.3f;

    float used = columns * _cell;
    float x = std::round((static_cast<float>(_width) - used) * 0.5f);
    float bottom = margin + below;
    for (const RecordedBoard& b : piece.boards) {
        float h = static_cast<float>(Span(b.firstRow, b.lastRow)) * _cell;
        // Boards stand centred in the row of boards.
        float y = std::round(bottom + (boardsHeight - h) * 0.5f);
        // The origin is where row 0, column 0 would lie, even when cropped away, so callers can
        // use uncropped indices. With x 80, cells of 46 and first column 3 it is -58, and column 3
        // starts at 80 again. Boards without cells get an entry too, to keep the indices in step
        // with the piece's boards.
        _boardOrigins.push_back(
            {x - static_cast<float>(b.firstColumn) * _cell, y - static_cast<float>(b.firstRow) * _cell});
        if (b.HasCells())
            x += (static_cast<float>(Span(b.firstColumn, b.lastColumn)) + kBoardGapCells) * _cell;
    }
}

Vec2 PiecePainter::CellCentre(int board, int row, int column) const {
    Vec2 origin = _boardOrigins[static_cast<std::size_t>(board)];
    return {origin.x + (static_cast<float>(column) + 0.5f) * _cell,
            origin.y + (static_cast<float>(row) + 0.5f) * _cell};
}

void PiecePainter::PaintBackground(Bitmap& canvas, bool pegboards) const {
    // A canvas of the right size is reused between frames, since the fill covers its old content.
    // Any replacement has to come before the painter is made on it.
    if (canvas.Width() != _width || canvas.Height() != _height) canvas = Bitmap(_width, _height);
    BitmapPainter painter(canvas);
    painter.Fill(kBackground);
    if (_font)
        painter.DrawTextCentred(*_font, _piece.title, kTitleShare * static_cast<float>(_width),
                                {static_cast<float>(_width) * 0.5f, _titleBaseline}, kTitle);
    if (!pegboards) return;
    for (std::size_t i = 0; i < _piece.boards.size(); ++i) {
        const RecordedBoard& b = _piece.boards[i];
        if (!b.HasCells()) continue;
        int board = static_cast<int>(i);
        Vec2 low = CellCentre(board, b.firstRow, b.firstColumn),
             high = CellCentre(board, b.lastRow, b.lastColumn);
        Vec2 centre = (low + high) * 0.5f;
        // The plate reaches 0.6 cell past the outermost centres, which is 0.1 cell beyond the
        // cells themselves.
        float spanX = (high.x - low.x) * 0.5f + _cell * 0.6f, spanY = (high.y - low.y) * 0.5f + _cell * 0.6f;
        // A plate with rounded corners: two crossed rectangles and a disc in each corner.
        float r = std::min({_cell * 0.5f, spanX, spanY});
        painter.FillRect(centre.x - spanX + r, centre.y - spanY, centre.x + spanX - r, centre.y + spanY,
                         kPegboard);
        painter.FillRect(centre.x - spanX, centre.y - spanY + r, centre.x + spanX, centre.y + spanY - r,
                         kPegboard);
        for (float cx : {centre.x - spanX + r, centre.x + spanX - r})
            for (float cy : {centre.y - spanY + r, centre.y + spanY - r})
                painter.FillRoundedSquare({{cx, cy}, r, r}, {kPegboard});
        for (int row = b.firstRow; row <= b.lastRow; ++row)
            for (int column = b.firstColumn; column <= b.lastColumn; ++column)
                painter.FillRoundedSquare({CellCentre(board, row, column), _cell * 0.09f, _cell * 0.09f},
                                          {kPeg});
    }
}

void PiecePainter::PaintBeadAt(BitmapPainter& painter, const RecordedBead& bead, float melt) const {
    const RecordedBoard& b = _piece.boards[static_cast<std::size_t>(bead.board)];
    // Beads on a board that was not ironed stay loose whatever `melt` says.
    float t = b.ironed ? Smooth(melt) : 0;
    // An index outside the palette is drawn grey rather than read out of bounds.
    Color color = bead.color >= 0 && bead.color < static_cast<int>(_piece.palette.size())
                      ? _piece.palette[static_cast<std::size_t>(bead.color)]
                      : Color::Hex(0x9e9e9e);
    // Beads are drawn opaque even where the palette colour is translucent.
    color.a = 1;
    BitmapPainter::RoundedSquare shape{
        CellCentre(bead.board, bead.row, bead.column), Lerp(kLoose.half, kFused.half, t) * _cell,
        Lerp(kLoose.corner, kFused.corner, t) * _cell, Lerp(kLoose.hole, kFused.hole, t) * _cell};
    BitmapPainter::Shading shading;
    shading.color = color;
    shading.highlight = Lerp(kLoose.highlight, kFused.highlight, t);
    shading.edgeShade = Lerp(kLoose.edgeShade, kFused.edgeShade, t);
    shading.steps = _shadeSteps;
    painter.FillRoundedSquare(shape, shading);
}

Bitmap PiecePainter::Picture() const {
    Bitmap canvas;
    PaintBackground(canvas, false);
    BitmapPainter painter(canvas);
    for (const RecordedBead& bead : _piece.beads) PaintBeadAt(painter, bead, 1);
    return canvas;
}

void PiecePainter::PaintBoards(Bitmap& canvas) const {
    PaintBackground(canvas, true);
    BitmapPainter painter(canvas);
    for (const RecordedBead& bead : _piece.beads)
        if (bead.preplaced) PaintBeadAt(painter, bead, 0);
}

// Nothing is cleared first: a loose bead stays inside its own cell, so it cannot disturb those
// already drawn.
void PiecePainter::PaintBead(Bitmap& canvas, const RecordedBead& bead) const {
    BitmapPainter painter(canvas);
    PaintBeadAt(painter, bead, 0);
}

// Each step is drawn afresh from the background, so no earlier shape of a bead is left under its
// new one.
void PiecePainter::PaintMelting(Bitmap& canvas, float melt) const {
    PaintBackground(canvas, true);
    BitmapPainter painter(canvas);
    for (const RecordedBead& bead : _piece.beads) PaintBeadAt(painter, bead, melt);
}

}  // namespace Pegloom
