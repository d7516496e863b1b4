#pragma once
#include <vector>

#include "gallery/piece_recording.h"
#include "platform/images.h"
#include "platform/ui.h"

namespace Pegloom {

// Draws a finished piece flat, as seen from above: its boards side by side, each cropped to the cells its
// stages fill, the beads as rings in the palette's colours that the iron turns into fused rounded
// squares, and the level's name below. Sized by width; the height follows from the boards.
class PiecePainter {
public:
    static constexpr float kMarginShare = 0.07f;     // of the width, on every side
    static constexpr float kTitleShare = 0.055f;     // the name's size, of the width
    static constexpr float kBoardGapCells = 1.5f;    // between two boards
    static constexpr float kMaxHeightShare = 1.25f;  // the boards' height at most, of the width

    // `font` may be null: then no name is written. `shadeSteps`: light and shade in that many flat
    // bands, 0 for smooth.
    PiecePainter(const PieceRecording& piece, int width, Font* font, int shadeSteps = 0);

    int Width() const { return _width; }
    int Height() const { return _height; }
    float CellSize() const { return _cell; }
    // The centre of a board cell in the picture, pixels from the lower left.
    Vec2 CellCentre(int board, int row, int column) const;

    // The piece as it ends: beads of ironed boards fused, the others as placed; no pegboard.
    Bitmap Picture() const;
    // The timelapse's first frame: the pegboards with the beads of skipped stages on them.
    void PaintBoards(Bitmap& canvas) const;
    // One more placed bead on a canvas PaintBoards started.
    void PaintBead(Bitmap& canvas, const RecordedBead& bead) const;
    // Every bead on its pegboard, those of ironed boards `melt` (0-1) of the way to fused.
    void PaintMelting(Bitmap& canvas, float melt) const;

private:
    void PaintBackground(Bitmap& canvas, bool pegboards) const;
    void PaintBeadAt(BitmapPainter& painter, const RecordedBead& bead, float melt) const;

    const PieceRecording& _piece;
    Font* _font;
    int _shadeSteps = 0;
    int _width = 0, _height = 0;
    float _cell = 0;
    float _titleBaseline = 0;
    std::vector<Vec2> _boardOrigins;  // each board's first cell's lower left corner
};

}  // namespace Pegloom
