/*
 * Places a parsed text in a rectangle in three passes over arrays that share the text's indices.
 * Measure resolves sprites and sets each item's advance, BreakLines groups the items into lines
 * and hides the spaces at which it wraps, and Build then aligns the lines and assigns pens and
 * boxes. The order matters, since breaking needs the advances and alignment needs the final line
 * widths. Each Build replaces the previous result.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite_atlas.h"

namespace Loom {

void TextLayout::Build(const std::vector<RichItem>& text, const Font& font, const SpriteAtlas* sprites,
                       const TextSettings& s, const Rect& rect) {
    Measure(text, font, sprites, s.size);
    // A maximum width of zero turns wrapping off; newlines still break.
    BreakLines(text, s.wrap ? rect.width : 0);

    float ascent = font.Ascent(s.size), descent = font.Descent(s.size);
    float lineStep = font.LineHeight(s.size) * s.lineSpacing;
    // Line spacing counts only between lines. Three lines at a step of 40 with ascent 30 and
    // descent -10 are 2 * 40 + 40 = 120 high.
    _height = _lines.empty() ? 0 : lineStep * static_cast<float>(_lines.size() - 1) + (ascent - descent);
    _width = 0;
    for (const Line& l : _lines) _width = std::max(_width, l.width);

    float top = rect.y + rect.height;
    float firstBaseline = top - ascent;
    // y points up, so moving down subtracts. In a rectangle 200 high, text 120 high drops by 40
    // for Middle and 80 for Bottom; text taller than the rectangle gives a negative difference and
    // moves up instead.
    if (s.vertical == VerticalAlign::Middle) firstBaseline -= (rect.height - _height) * 0.5f;
    if (s.vertical == VerticalAlign::Bottom) firstBaseline -= rect.height - _height;

    for (std::size_t li = 0; li < _lines.size(); ++li) {
        const Line& line = _lines[li];
        float x = rect.x;
        if (s.horizontal == HorizontalAlign::Center) x += (rect.width - line.width) * 0.5f;
        if (s.horizontal == HorizontalAlign::Right) x += rect.width - line.width;
        float baseline = firstBaseline - lineStep * static_cast<float>(li);
        for (std::size_t i = line.first; i < line.end; ++i) {
            Item& item = _items[i];
            item.line = static_cast<int>(li);
            item.pen = {x, baseline};
            // Hidden items keep an empty box at the pen and do not move it, so indices into the
            // items still match the text.
            if (_hidden[i]) {
                item.box = {x, baseline + descent, 0, 0};
                continue;
            }
            // The advance of a sprite includes the gap after it, which is not part of the drawn
            // box.
            float boxWidth = item.sprite ? _advance[i] - kSpriteGap * s.size : _advance[i];
            item.box = {x, baseline + descent, boxWidth, ascent - descent};
            x += _advance[i];
        }
    }
}

void TextLayout::Measure(const std::vector<RichItem>& text, const Font& font, const SpriteAtlas* sprites,
                         float size) {
    _items.assign(text.size(), Item{});
    _advance.assign(text.size(), 0);
    _hidden.assign(text.size(), false);
    float spriteHeight = font.Ascent(size) - font.Descent(size);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const RichItem& r = text[i];
        Item& item = _items[i];
        if (r.kind == RichItem::Kind::Newline) {
            _hidden[i] = true;
            continue;
        }
        if (r.kind == RichItem::Kind::Sprite) {
            const Sprite* found = sprites ? sprites->Find(r.spriteName, r.spriteIndex) : nullptr;
            if (!found) {
                // A missing sprite is logged and hidden with no advance, so the rest of the text
                // closes up.
                LogLine("label: no sprite \"" + r.spriteName + "\" index " + std::to_string(r.spriteIndex));
                _hidden[i] = true;
                continue;
            }
            item.sprite = true;
            item.image = *found;
            _advance[i] = spriteHeight * found->Aspect() + kSpriteGap * size;
            continue;
        }
        item.c = r.c;
        _advance[i] = font.Advance(r.c, size);
        // Kerning towards the next character is folded into this one's advance; next to a sprite
        // or newline there is none.
        if (i + 1 < text.size() && text[i + 1].kind == RichItem::Kind::Char)
            _advance[i] += font.Kerning(r.c, text[i + 1].c, size);
    }
}

void TextLayout::BreakLines(const std::vector<RichItem>& text, float maxWidth) {
    _lines.clear();
    auto isSpace = [&](std::size_t i) { return text[i].kind == RichItem::Kind::Char && text[i].c == U' '; };
    Line line;
    std::size_t lastSpace = SIZE_MAX;  // a space in the current line where it may be broken
    float widthBeforeSpace = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i].kind == RichItem::Kind::Newline) {
            // The newline belongs to the line it ends. A text that ends in one therefore gets a
            // further, empty line.
            line.end = i + 1;
            _lines.push_back(line);
            line = {i + 1, i + 1, 0};
            lastSpace = SIZE_MAX;
            continue;
        }
        // A space never forces a break: it may hang past the edge, and its width is trimmed at the
        // end.
        bool wouldOverflow = maxWidth > 0 && line.width + _advance[i] > maxWidth && !isSpace(i);
        // A line must hold at least one item before it can break, so an item wider than the line
        // still gets placed.
        if (wouldOverflow && i > line.first) {
            if (lastSpace != SIZE_MAX) {
                // Break at the last space: it disappears, the words after it move down.
                _hidden[lastSpace] = true;
                // With letters 10 wide, spaces 5 and a limit of 60, "aaa bbb" overflows at the
                // last b: the line is 55 wide, the first line keeps 30, and 55 - 30 - 5 = 20 is
                // carried over for "bb".
                float carried = line.width - widthBeforeSpace - _advance[lastSpace];
                Line done{line.first, lastSpace + 1, widthBeforeSpace};
                _lines.push_back(done);
                line = {lastSpace + 1, lastSpace + 1, carried};
            } else {
                // One word wider than the line: break it where it overflows.
                _lines.push_back({line.first, i, line.width});
                line = {i, i, 0};
            }
            // The remembered space lies in the finished line and must not be used to break the new
            // one.
            lastSpace = SIZE_MAX;
        }
        if (isSpace(i) && i > line.first) {
            lastSpace = i;
            widthBeforeSpace = line.width;
        }
        line.width += _advance[i];
        line.end = i + 1;
    }
    if (!text.empty()) {
        line.end = text.size();
        _lines.push_back(line);
    }
    // Spaces at the end of a line take no room there, so alignment is by the visible text.
    for (Line& l : _lines) {
        // A space hidden by a wrap is already outside the line's width, so it is stepped over
        // without being subtracted again.
        for (std::size_t i = l.end; i > l.first && (isSpace(i - 1) || _hidden[i - 1]); --i)
            if (isSpace(i - 1) && !_hidden[i - 1]) l.width -= _advance[i - 1];
    }
}

}  // namespace Loom
