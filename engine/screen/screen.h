#pragma once
#include <string>

#include "engine/core/math.h"

namespace Loom {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

enum class Orientation { Portrait, Landscape };

// Facts about the screen and the application, filled in by the device backend.
class Screen {
public:
    int Width() const { return _width; }
    int Height() const { return _height; }
    Orientation GetOrientation() const {
        return _width > _height ? Orientation::Landscape : Orientation::Portrait;
    }
    // In pixels, origin at the lower left.
    Rect SafeArea() const { return _hasSafeArea ? _safeArea : Rect{0, 0, float(_width), float(_height)}; }
    bool IsMobile() const { return _mobile; }
    // Development mode: the game runs as inside an editor.
    bool IsEditor() const { return _editor; }
    const std::string& DataFolder() const { return _dataFolder; }

    void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }
    void SetSafeArea(Rect r) {
        _safeArea = r;
        _hasSafeArea = true;
    }
    void ClearSafeArea() { _hasSafeArea = false; }
    void SetMobile(bool m) { _mobile = m; }
    void SetEditor(bool e) { _editor = e; }
    void SetDataFolder(std::string folder) { _dataFolder = std::move(folder); }

private:
    int _width = 1080;
    int _height = 1920;
    Rect _safeArea;
    bool _hasSafeArea = false;
    bool _mobile = false;
    bool _editor = false;
    std::string _dataFolder;
};

}  // namespace Loom
