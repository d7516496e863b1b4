#pragma once

namespace Loom {

// Places rectangles in rows ("shelves") of an atlas of fixed width, top to bottom. Nothing is ever freed;
// atlases that fill up grow or start over.
class ShelfPacker {
public:
    ShelfPacker(int width, int height) : _width(width), _height(height) {}

    struct Spot {
        int x = 0, y = 0;
        bool ok = false;
    };
    // A spot for a w x h rectangle with `padding` free pixels around it, or !ok when it does not fit.
    Spot Place(int w, int h, int padding = 1);
    // More rows below the existing ones.
    void SetHeight(int height) { _height = height; }
    void Reset();
    int Height() const { return _height; }

private:
    int _width;
    int _height;
    int _shelfY = 0;
    int _shelfHeight = 0;
    int _cursorX = 0;
};

}  // namespace Loom
