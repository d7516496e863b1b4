#pragma once
#include "engine/screen/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace Loom {

enum class ImageType {
    Simple,  // the sprite stretched over the rectangle
    Sliced,  // nine-slice: corners keep their size, edges and middle stretch
};

// A plain colour or a sprite, optionally filled only part-way from the left.
class Image : public ComponentOf<Image, Graphic> {
public:
    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite s) { _sprite = std::move(s); }
    ImageType Type() const { return _type; }
    void SetType(ImageType t) { _type = t; }
    // Horizontal fill from the left: 0 shows nothing, 1 all of it.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float f) { _fillAmount = Clamp01(f); }
    // Simple images keep the sprite's proportions, centred in the rectangle.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool p) { _preserveAspect = p; }
    // Sliced borders are drawn at border pixels / this many canvas units.
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnit; }
    void SetPixelsPerUnitMultiplier(float m) { _pixelsPerUnit = m > 0 ? m : 1; }
    // Size the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Populate(UiDrawContext& context) override;

private:
    void Emit(UiDrawContext& context, const Mat4& m, Rect local, Vec2 uvTL, Vec2 uvBR, float clipX,
              Color color) const;
    void PopulateSliced(UiDrawContext& context, const Mat4& m, Rect r, float clipX, Color color) const;

    Sprite _sprite;
    ImageType _type = ImageType::Simple;
    float _fillAmount = 1;
    bool _preserveAspect = false;
    float _pixelsPerUnit = 1;
};

}  // namespace Loom
