#pragma once
#include "crafting/symbol_mark.h"
#include "levels/bead_symbol.h"
#include "platform/rendering.h"
#include "platform/scene.h"

namespace Pegloom {

// One cell of a board: where its bead goes, the hint disc that shows the colour it wants (its object's
// mesh renderer, the first below the cell) and the symbol of that colour over the peg. The symbol is
// hidden while a bead stands in the cell, so nothing of it shows through the bead's hole.
class BoardCell : public ComponentOf<BoardCell> {
public:
    BoardCell() = default;
    BoardCell(const BoardCell& o) : ComponentOf(o), _mark(o._mark) {}

    // The hint in the colour at twice the template's opacity, with the colour's symbol.
    void PaintHint(Color colour, Common::BeadSymbol symbol);
    void SetCovered(bool covered);

    SymbolMark* Mark() const { return _mark.Get(); }
    void SetMark(SymbolMark* mark) { _mark = mark; }

    void Remap(const CloneMap& map) override { map.Remap(_mark); }

private:
    Ref<SymbolMark> _mark;
    bool _painted = false;
    bool _covered = false;
    Common::BeadSymbol _symbol = Common::BeadSymbol::Dot;
    Color _colour;
};

}  // namespace Pegloom
