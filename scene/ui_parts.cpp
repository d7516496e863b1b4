/*
 * Helpers for assembling canvas UI from rects, images and labels. Most add one graphic to a rect
 * the caller has already made and return it for further setup, while the shaded panel creates its
 * own two rects under a parent. Sprites are looked up by name in the atlas passed in.
 */
#include "scene/ui_parts.h"

#include "services/ui_icons.h"

namespace Pegloom {

namespace {
constexpr const char* kBoldFont = "DejaVuSans-Bold.ttf";
}  // namespace

// Where the anchors span the parent, size adds to that span: {-36, -24} inside a 330 by 108 panel
// gives 294 by 84.
RectTransform& MakeRect(Scene& scene, const std::string& name, Transform& parent, Vec2 anchorMin,
                        Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    RectTransform& rect = RectTransform::Create(scene, name, &parent);
    rect.Set(anchorMin, anchorMax, pivot, position, size);
    return rect;
}

Image& SlicedImage(RectTransform& rect, const SpriteAtlas& atlas, const char* sprite, Color tint) {
    Image& image = rect.gameObject().AddComponent<Image>();
    // A name the atlas lacks leaves the image without a sprite, but still tinted and returned.
    if (const Sprite* s = atlas.Find(sprite)) {
        image.SetSprite(*s);
        image.SetType(ImageType::Sliced);
    }
    image.SetColor(tint);
    return image;
}

Image& ShadedPanel(Scene& scene, const SpriteAtlas& atlas, Transform& parent, Color colour, Color shadow,
                   float drop) {
    const Vec2 centre{0.5f, 0.5f};
    // Made before the back so that it draws underneath; a drop of 7 leaves a 7-unit strip showing
    // below.
    SlicedImage(MakeRect(scene, "Shadow", parent, {0, 0}, {1, 1}, centre, {0, -drop}, {0, 0}), atlas,
                UiIcons::kPanel, shadow)
        .SetRaycastTarget(false);
    return SlicedImage(MakeRect(scene, "Back", parent, {0, 0}, {1, 1}, centre, {0, 0}, {0, 0}), atlas,
                       UiIcons::kPanel, colour);
}

Image& IconImage(RectTransform& rect, const SpriteAtlas& atlas, const char* icon) {
    Image& image = rect.gameObject().AddComponent<Image>();
    if (const Sprite* s = atlas.Find(icon)) image.SetSprite(*s);
    image.SetRaycastTarget(false);
    return image;
}

Label& BoldLabel(RectTransform& rect, UiSystem& ui, const std::string& text, float size, Color colour) {
    Label& label = rect.gameObject().AddComponent<Label>();
    label.SetFont(ui.LoadFont(kBoldFont));
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(colour);
    label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace Pegloom
