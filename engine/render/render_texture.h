#pragma once
#include "engine/core/math.h"

namespace Loom {

// An image a camera can render into instead of the screen; the renderer owns its GPU side.
class RenderTexture {
public:
    RenderTexture(int width, int height) : _width(width), _height(height) {}
    virtual ~RenderTexture() = default;
    int Width() const { return _width; }
    int Height() const { return _height; }
    Vec2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }

private:
    int _width;
    int _height;
};

}  // namespace Loom
