#pragma once
#include <vector>

#include "engine/screen/screen.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/sprite.h"

namespace Loom {

class Font;
class SpriteAtlas;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextSettings {
    float size = 36;  // em, canvas units
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Middle;
    bool wrap = false;
    float lineSpacing = 1;
};

// Placed glyphs and inline sprites of a text in a rectangle (the label's own rect, pivot at the origin,
// y up). Glyph items carry the pen position on the baseline; sprite items their drawn box.
class TextLayout {
public:
    struct Item {
        bool sprite = false;
        char32_t c = 0;
        Sprite image;  // sprite items
        Vec2 pen;      // baseline origin of the item
        Rect box;      // the item's cell: its advance wide, descent to ascent tall (sprites: drawn box)
        int line = 0;
    };

    void Build(const std::vector<RichItem>& text, const Font& font, const SpriteAtlas* sprites,
               const TextSettings& settings, const Rect& rect);

    const std::vector<Item>& Items() const { return _items; }
    int LineCount() const { return static_cast<int>(_lines.size()); }
    // The widest line and the height of all lines: what the text needs unwrapped at this size.
    float Width() const { return _width; }
    float Height() const { return _height; }

    // Gap after an inline sprite, as a share of the font size.
    static constexpr float kSpriteGap = 0.08f;

private:
    struct Line {
        std::size_t first = 0, end = 0;
        float width = 0;
    };
    void Measure(const std::vector<RichItem>& text, const Font& font, const SpriteAtlas* sprites, float size);
    void BreakLines(const std::vector<RichItem>& text, float maxWidth);

    std::vector<Item> _items;
    std::vector<float> _advance;
    std::vector<bool> _hidden;  // spaces swallowed by a wrap, newlines
    std::vector<Line> _lines;
    float _width = 0;
    float _height = 0;
};

}  // namespace Loom
