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

}  // namespace Pegloom
