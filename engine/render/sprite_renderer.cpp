/*
 * Draws a textured rectangle by submitting one unit quad, shared by all sprites, to the render
 * queue. The constructor sets up an unlit, blended, double-sided material, SetSprite puts the
 * picture on it, and Submit stretches the quad through the model matrix and multiplies the
 * material's colour by the renderer's own.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/primitives.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_view.h"
#include "engine/scene/transform.h"

namespace Loom {

namespace {
const Mesh& UnitQuad() {
    static const MeshPtr quad = Primitives::Quad(1, 1);
    return *quad;
}
}  // namespace

SpriteRenderer::SpriteRenderer() {
    auto m = MakeMaterial("Sprite", Color::White());
    m->SetUnlit(true);
    m->SetTransparent(true);
    m->SetDoubleSided(true);
    SetMaterial(std::move(m));
}

SpriteRenderer::SpriteRenderer(TexturePtr sprite, Vec2 size_) : SpriteRenderer() {
    size = size_;
    SetSprite(std::move(sprite));
}

void SpriteRenderer::SetSprite(TexturePtr sprite) {
    _sprite = sprite;
    GetMaterial()->SetTexture(std::move(sprite));
}

void SpriteRenderer::Submit(RenderQueue& queue, const RenderView& view) const {
    MaterialPtr m = SharedMaterial();
    if (!m) return;
    // Size is applied before the object's transform: {4, 2} makes the quad 4 by 2 in local space,
    // and the object's scale multiplies that.
    Mat4 model = transform().LocalToWorld() * Mat4::TRS({}, Quat::Identity(), {size.x, size.y, 1});
    Color c = m->GetColor();
    Color tint{c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
    queue.Add(UnitQuad(), 0, *m, model, tint, 0, view.DepthOf(transform().Position()));
}

}  // namespace Loom
