/*
 * Collects screen-aligned quads into the draw list, along with the textures they use. Each
 * texture's version is recorded when it is first noted, so TexturesChanged can later tell whether
 * a collected list has gone stale. Textures are held by pointer and must still be alive at that
 * check.
 */
#include "engine/ui/ui_draw_context.h"

#include <utility>

namespace Loom {

void UiDrawContext::AddQuad(const Mat4& m, Rect local, Vec2 uvTL, Vec2 uvBR, Color color,
                            const UiTexture* texture, const RenderTexture* renderTexture) {
    if (local.width <= 0 || local.height <= 0 || color.a <= 0) return;
    Vec3 a = m.MultiplyPoint({local.x, local.y, 0});
    Vec3 b = m.MultiplyPoint({local.x + local.width, local.y + local.height, 0});
    // A mirrored scale swaps the corners; the texture goes with them.
    if (a.x > b.x) {
        std::swap(a.x, b.x);
        std::swap(uvTL.x, uvBR.x);
    }
    if (a.y > b.y) {
        std::swap(a.y, b.y);
        std::swap(uvTL.y, uvBR.y);
    }
    // A zero scale can flatten a rectangle that passed the first test.
    if (b.x - a.x <= 0 || b.y - a.y <= 0) return;
    UiQuad q;
    q.min = {a.x, a.y};
    q.max = {b.x, b.y};
    q.uvTopLeft = uvTL;
    q.uvBottomRight = uvBR;
    q.color = color;
    q.texture = texture;
    q.renderTexture = renderTexture;
    q.effect = _effect;
    _list.quads.push_back(q);
    // Render textures are not noted, so TexturesChanged does not report on them.
    if (texture) Note(texture);
}

void UiDrawContext::Note(const UiTexture* texture) {
    // Later uses keep the version from the first, so a change between two uses still shows.
    for (auto& s : _seen)
        if (s.first == texture) return;
    _seen.emplace_back(texture, texture->Version());
    for (const UiTexture* t : _list.textures)
        if (t == texture) return;
    _list.textures.push_back(texture);
}

bool UiDrawContext::TexturesChanged() const {
    for (auto& s : _seen)
        if (s.first->Version() != s.second) return true;
    return false;
}

}  // namespace Loom
