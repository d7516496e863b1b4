#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace Loom {

class Font;
class SpriteAtlas;

// Text in the object's rectangle, with inline sprites from <sprite="NAME" index=N> drawn at the line
// height in their own colours. Uses the UI's default font and sprite atlas unless given others. The
// object's scale scales the drawn text (punches); glyphs are rasterised for the canvas scale.
class Label : public ComponentOf<Label, Graphic> {
public:
    const std::string& Text() const { return _text; }
    // Copied into the label's own storage, which a text of the same length or shorter reuses: a label
    // counting down allocates nothing.
    void SetText(std::string_view text);
    float FontSize() const { return _settings.size; }
    void SetFontSize(float size);
    HorizontalAlign GetHorizontalAlign() const { return _settings.horizontal; }
    VerticalAlign GetVerticalAlign() const { return _settings.vertical; }
    void SetAlignment(HorizontalAlign h, VerticalAlign v = VerticalAlign::Middle);
    bool Wrap() const { return _settings.wrap; }
    void SetWrap(bool wrap);
    void SetLineSpacing(float spacing);
    const std::shared_ptr<Font>& GetFont();
    void SetFont(std::shared_ptr<Font> font);
    const std::shared_ptr<SpriteAtlas>& Sprites();
    void SetSprites(std::shared_ptr<SpriteAtlas> sprites);

    // The text laid out in the current rectangle, built again only after a change.
    const TextLayout& Layout();
    float PreferredWidth() { return Layout().Width(); }
    float PreferredHeight() { return Layout().Height(); }

    void Populate(UiDrawContext& context) override;

private:
    void Invalidate() { _dirty = true; }

    std::string _text;
    std::vector<RichItem> _parsed;
    TextSettings _settings;
    TextLayout _layout;
    Rect _layoutRect;
    bool _dirty = true;
    std::shared_ptr<Font> _font;
    std::shared_ptr<SpriteAtlas> _sprites;
};

}  // namespace Loom
