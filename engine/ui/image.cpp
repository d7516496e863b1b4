/*
 * Turns an image into quads. Populate takes the rectangle, narrows it to the sprite's proportions
 * if asked, and works out clipX, where the partial fill ends. It then emits one quad, or up to
 * nine through PopulateSliced. Both paths end in Emit, which cuts at clipX, so a fill can end
 * inside any slice.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_context.h"

namespace Loom {

void Image::SetNativeSize() {
    auto* rt = GetRectTransform();
    if (!rt || !_sprite) return;
    // Only the size delta changes, so with point anchors the rectangle ends up exactly the sprite's size.
    Vec2 stretch = rt->Size() - rt->SizeDelta();
    // Stretch is the part of the size that the delta does not supply: 300 wide with delta 100
    // leaves 200, so a sprite 64 wide gets delta -136.
    rt->SetSizeDelta(Vec2{static_cast<float>(_sprite.width), static_cast<float>(_sprite.height)} - stretch);
}

void Image::Emit(UiDrawContext& ctx, const Mat4& m, Rect r, Vec2 uvTL, Vec2 uvBR, float clipX,
                 Color color) const {
    if (r.x >= clipX) return;
    if (r.x + r.width > clipX) {
        // Width and uv shrink by the same fraction, which crops the sprite instead of squeezing
        // it: width 100 cut at 25 keeps a quarter of the uv range.
        float t = (clipX - r.x) / r.width;
        uvBR.x = uvTL.x + (uvBR.x - uvTL.x) * t;
        r.width = clipX - r.x;
    }
    ctx.AddQuad(m, r, uvTL, uvBR, color, _sprite ? _sprite.texture.get() : nullptr);
}

void Image::Populate(UiDrawContext& ctx) {
    auto* rt = GetRectTransform();
    if (!rt || _fillAmount <= 0) return;
    Rect r = rt->GetRect();
    const Mat4& m = transform().LocalToWorld();
    Color color = DrawColor();
    if (_sprite && _preserveAspect && _type == ImageType::Simple && r.height > 0) {
        float aspect = _sprite.Aspect();
        // A 200 by 100 rectangle with a square sprite becomes 100 wide and moves right by 50.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    // Measured after the aspect fit, so half a fill is half of the visible sprite, not of the
    // whole rectangle.
    float clipX = r.x + r.width * _fillAmount;
    if (_type == ImageType::Sliced && _sprite && !_sprite.border.IsZero()) {
        PopulateSliced(ctx, m, r, clipX, color);
        return;
    }
    Vec2 uvTL{0, 0}, uvBR{1, 1};
    if (_sprite) {
        uvTL = _sprite.Uv(0, 0);
        uvBR = _sprite.Uv(static_cast<float>(_sprite.width), static_cast<float>(_sprite.height));
    }
    Emit(ctx, m, r, uvTL, uvBR, clipX, color);
}

void Image::PopulateSliced(UiDrawContext& ctx, const Mat4& m, Rect r, float clipX, Color color) const {
    const SpriteBorder& b = _sprite.border;
    float left = b.left / _pixelsPerUnit, right = b.right / _pixelsPerUnit;
    float bottom = b.bottom / _pixelsPerUnit, top = b.top / _pixelsPerUnit;
    // A rectangle smaller than its borders shrinks the borders rather than turning them inside out.
    if (left + right > r.width && left + right > 0) {
        // Borders of 10 and 30 in a width of 20 give k = 0.5, so 5 and 15; the middle column is
        // then empty and skipped below.
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};  // y up
    auto w = static_cast<float>(_sprite.width), h = static_cast<float>(_sprite.height);
    const float us[4] = {0, b.left, w - b.right, w};  // sprite pixels from the left
    const float vs[4] = {h, h - b.bottom, b.top, 0};  // sprite pixels from the top, matching ys
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (cell.width <= 0 || cell.height <= 0) continue;
            // Rows run upwards while sprite pixels count down from the top, so a cell's top edge
            // takes vs[j + 1].
            Emit(ctx, m, cell, _sprite.Uv(us[i], vs[j + 1]), _sprite.Uv(us[i + 1], vs[j]), clipX, color);
        }
    }
}

}  // namespace Loom
