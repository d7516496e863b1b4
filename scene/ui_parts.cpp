#include "scene/ui_parts.h"

namespace Pegloom {

RectTransform& MakeRect(Scene& scene, const std::string& name, Transform& parent, Vec2 anchorMin,
                        Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    RectTransform& rect = RectTransform::Create(scene, name, &parent);
    rect.Set(anchorMin, anchorMax, pivot, position, size);
    return rect;
}

Image& SlicedImage(RectTransform& rect, const SpriteAtlas& atlas, const char* sprite, Color tint) {
    Image& image = rect.gameObject().AddComponent<Image>();
    if (const Sprite* s = atlas.Find(sprite)) {
        image.SetSprite(*s);
        image.SetType(ImageType::Sliced);
    }
    image.SetColor(tint);
    return image;
}

Image& IconImage(RectTransform& rect, const SpriteAtlas& atlas, const char* sprite) {
    Image& image = rect.gameObject().AddComponent<Image>();
    if (const Sprite* s = atlas.Find(sprite)) image.SetSprite(*s);
    image.SetRaycastTarget(false);
    return image;
}

Label& BoldLabel(RectTransform& rect, UiSystem& ui, const std::string& text, float size, Color color) {
    Label& label = rect.gameObject().AddComponent<Label>();
    label.SetFont(ui.LoadFont("DejaVuSans-Bold.ttf"));
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace Pegloom
