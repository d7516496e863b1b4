/*
 * Keeps a text with its settings and turns it into quads. SetText parses the string into items,
 * and the setters mark the layout dirty. Layout rebuilds on the next request, also when the
 * rectangle has changed. Populate then walks the items and brings glyph bitmaps from raster pixels
 * back to canvas units.
 */
#include "engine/ui/label.h"

#include <cmath>

#include "engine/loop/world.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_draw_context.h"
#include "engine/ui/ui_system.h"

namespace Loom {

void Label::SetText(std::string_view text) {
    // Setting the same text every frame costs neither a parse nor a new layout.
    if (text == _text) return;
    _text.assign(text);
    RichText::Parse(_text, _parsed);
    Invalidate();
}

void Label::SetFontSize(float size) {
    _settings.size = size > 0 ? size : 0;
    Invalidate();
}

void Label::SetAlignment(HorizontalAlign h, VerticalAlign v) {
    _settings.horizontal = h;
    _settings.vertical = v;
    Invalidate();
}

void Label::SetWrap(bool wrap) {
    _settings.wrap = wrap;
    Invalidate();
}

void Label::SetLineSpacing(float spacing) {
    _settings.lineSpacing = spacing;
    Invalidate();
}

const std::shared_ptr<Font>& Label::GetFont() {
    // While the UI system has no default font, each call asks again.
    if (!_font) _font = UiSystem::Of(world()).DefaultFont();
    return _font;
}

void Label::SetFont(std::shared_ptr<Font> font) {
    _font = std::move(font);
    Invalidate();
}

const std::shared_ptr<SpriteAtlas>& Label::Sprites() {
    if (!_sprites) _sprites = UiSystem::Of(world()).Sprites();
    return _sprites;
}

void Label::SetSprites(std::shared_ptr<SpriteAtlas> sprites) {
    _sprites = std::move(sprites);
    Invalidate();
}

const TextLayout& Label::Layout() {
    auto* rt = GetRectTransform();
    Rect rect = rt ? rt->GetRect() : Rect{};
    if (!_dirty && rect == _layoutRect) return _layout;
    const auto& font = GetFont();
    if (!font) {
        // The dirty flag stays set, so the text is laid out once a font turns up.
        _layout = {};
        return _layout;
    }
    _layout.Build(_parsed, *font, Sprites().get(), _settings, rect);
    _layoutRect = rect;
    _dirty = false;
    return _layout;
}

void Label::Populate(UiDrawContext& ctx) {
    const TextLayout& layout = Layout();
    if (layout.Items().empty() || _settings.size <= 0) return;
    // Items exist only after a build, which needs a font, so _font is not null here.
    Font& font = *_font;
    const Mat4& m = transform().LocalToWorld();
    Color color = DrawColor();
    // Inline sprites keep their own colours; only the opacity and a button's tint reach them.
    Color spriteColor = StateTint();
    spriteColor.a *= GetColor().a;
    int pixelSize = Font::ClampPixelSize(static_cast<int>(std::lround(_settings.size * ctx.CanvasScale())));
    // Taken from the clamped size so the text keeps its drawn size: 20 units at scale 0.1 round to
    // 2 pixels, are raised to 4, and k is 0.2.
    float k = static_cast<float>(pixelSize) / _settings.size;  // raster pixels per canvas unit
    const UiTexture* atlas = font.Atlas().get();
    for (const TextLayout::Item& item : layout.Items()) {
        if (item.sprite) {
            const Sprite& s = item.image;
            ctx.AddQuad(m, item.box, s.Uv(0, 0),
                        s.Uv(static_cast<float>(s.width), static_cast<float>(s.height)), spriteColor,
                        s.texture.get());
            continue;
        }
        if (item.box.width <= 0 && item.box.height <= 0) continue;
        const Font::Glyph& g = font.GetGlyph(item.c, pixelSize);
        if (g.width == 0) continue;
        // Read after GetGlyph, which may have grown the atlas.
        auto W = static_cast<float>(atlas->Width()), H = static_cast<float>(atlas->Height());
        float w = static_cast<float>(g.width) / k, h = static_cast<float>(g.height) / k;
        // The offset counts down but canvas y goes up: -18 pixels at k 1.5 puts the top 12 units
        // above the pen.
        float top = item.pen.y - static_cast<float>(g.offsetY) / k;
        Rect r{item.pen.x + static_cast<float>(g.offsetX) / k, top - h, w, h};
        ctx.AddQuad(m, r, {g.x / W, g.y / H}, {(g.x + g.width) / W, (g.y + g.height) / H}, color, atlas);
    }
}

}  // namespace Loom
