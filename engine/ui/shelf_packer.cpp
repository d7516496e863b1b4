/*
 * Fills rows from left to right, each as tall as its tallest padded rectangle, and opens the next
 * row beneath when the width runs out; returned spots point inside the padding.
 */
#include "engine/ui/shelf_packer.h"

namespace Loom {

ShelfPacker::Spot ShelfPacker::Place(int w, int h, int padding) {
    int pw = w + 2 * padding;
    int ph = h + 2 * padding;
    if (w <= 0 || h <= 0 || pw > _width) return {};
    if (_cursorX + pw > _width) {
        _shelfY += _shelfHeight;
        _shelfHeight = 0;
        _cursorX = 0;
    }
    if (_shelfY + ph > _height) return {};
    Spot s{_cursorX + padding, _shelfY + padding, true};
    _cursorX += pw;
    if (ph > _shelfHeight) _shelfHeight = ph;
    return s;
}

void ShelfPacker::Reset() {
    _shelfY = _shelfHeight = _cursorX = 0;
}

}  // namespace Loom
