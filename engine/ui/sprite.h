#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/ui/ui_texture.h"

namespace Loom {

// Nine-slice borders in sprite pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// A region of a UI texture: its pixels (x, y from the top left), and the borders that stay unscaled when
// it is drawn sliced.
struct Sprite {
    std::shared_ptr<UiTexture> texture;
    int x = 0, y = 0, width = 0, height = 0;
    SpriteBorder border;

    explicit operator bool() const { return texture != nullptr && width > 0 && height > 0; }
    float Aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1; }
    // Texture coordinates of a point given in sprite pixels from its top left.
    Vec2 Uv(float px, float py) const {
        return {(static_cast<float>(x) + px) / static_cast<float>(texture->Width()),
                (static_cast<float>(y) + py) / static_cast<float>(texture->Height())};
    }
};

}  // namespace Loom
