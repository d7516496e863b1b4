#pragma once
#include <algorithm>
#include <string>

#include "engine/core/math.h"
#include "engine/screen/safe_area_insets.h"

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
    // In pixels, origin at the lower left. An explicit rectangle wins; else the insets are cut from the
    // current size.
    Rect SafeArea() const;
    const SafeAreaInsets& Insets() const { return _insets; }
    bool IsMobile() const { return _mobile; }
    // Development mode: the game runs as inside an editor.
    bool IsEditor() const { return _editor; }
    const std::string& DataFolder() const { return _dataFolder; }
    // Pixels along the safe area's foot that a view of the platform's own covers (an advert banner): what
    // the game lays out at its foot goes above it.
    float CoveredFoot() const { return _coveredFoot; }

    void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }
    void SetSafeArea(Rect r) {
        _safeArea = r;
        _hasSafeArea = true;
    }
    void ClearSafeArea() { _hasSafeArea = false; }
    // Kept across resizes, as a phone's notch is.
    void SetSafeAreaInsets(SafeAreaInsets insets) { _insets = insets; }
    void SetMobile(bool m) { _mobile = m; }
    void SetEditor(bool e) { _editor = e; }
    void SetDataFolder(std::string folder) { _dataFolder = std::move(folder); }
    void SetCoveredFoot(float pixels) { _coveredFoot = std::max(0.0f, pixels); }

private:
    int _width = 1080;
    int _height = 1920;
    Rect _safeArea;
    bool _hasSafeArea = false;
    SafeAreaInsets _insets;
    bool _mobile = false;
    bool _editor = false;
    std::string _dataFolder;
    float _coveredFoot = 0;
};

inline Rect Screen::SafeArea() const {
    if (_hasSafeArea) return _safeArea;
    float w = static_cast<float>(_width), h = static_cast<float>(_height);
    float left = std::min(_insets.left, w), bottom = std::min(_insets.bottom, h);
    float width = std::max(0.0f, w - left - _insets.right);
    float height = std::max(0.0f, h - bottom - _insets.top);
    return {left, bottom, width, height};
}

}  // namespace Loom
