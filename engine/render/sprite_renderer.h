#pragma once
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace Loom {

// A flat picture in the xy plane facing -z, `size` world units large: backdrops and signs. Unlit and
// blended unless its material says otherwise.
class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderer> {
public:
    SpriteRenderer();
    explicit SpriteRenderer(TexturePtr sprite, Vec2 size = {1, 1});

    Color color = Color::White();
    Vec2 size{1, 1};

    const TexturePtr& Sprite() const { return _sprite; }
    // Puts the picture on this renderer's own material.
    void SetSprite(TexturePtr sprite);

    void ResetFrom(const Component& original) override {
        Renderer::ResetFrom(original);
        const auto& o = static_cast<const SpriteRenderer&>(original);
        color = o.color;
        size = o.size;
        _sprite = o._sprite;
    }

    void Submit(RenderQueue& queue, const RenderView& view) const override;

private:
    TexturePtr _sprite;
};

}  // namespace Loom
