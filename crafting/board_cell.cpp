/*
 * Remembers a cell's painted hint and whether a bead covers it, so painting and covering can come
 * in either order.
 */
#include "crafting/board_cell.h"

namespace Pegloom {

void BoardCell::PaintHint(Color colour, Common::BeadSymbol symbol) {
    if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) {
        MaterialPtr own = renderer->GetMaterial();
        Color tinted = colour;
        tinted.a = own->GetColor().a * 2;
        own->SetColor(tinted);
        renderer->SetMaterial(own);
    }
    _painted = true;
    _symbol = symbol;
    _colour = colour;
    // Reapplies the stored flag once symbol and colour are set, so a covered cell stays hidden.
    SetCovered(_covered);
}

void BoardCell::SetCovered(bool covered) {
    _covered = covered;
    SymbolMark* mark = _mark.Get();
    if (!mark) return;
    if (_painted && !_covered)
        mark->Show(_symbol, _colour);
    else
        mark->Hide();
}

}  // namespace Pegloom
