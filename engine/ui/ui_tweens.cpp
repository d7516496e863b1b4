/*
 * Wraps values of UI elements as properties, each a getter and setter pair, and hands them to the
 * tween manager with a target and a duration. The tween functions add no state of their own, so a
 * tween and an animation track that use the same property go through the same setter.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Loom {

namespace Properties {

// The getter and setter are bound at compile time as template arguments, so only the element is
// passed at run time.
Property<Vec2> AnchoredPosition(RectTransform& rect) {
    return MemberProperty<&RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>(rect);
}
// A single axis has no getter of its own, hence the lambdas. They capture a raw pointer, so
// rect.Life() travels with them to tie the property to the element's lifetime.
Property<float> AnchoredPositionX(RectTransform& rect) {
    RectTransform* r = &rect;
    return {rect.Life(), [r] { return r->AnchoredPosition().x; },
            [r](const float& x) { r->SetAnchoredPositionX(x); }};
}
Property<float> AnchoredPositionY(RectTransform& rect) {
    RectTransform* r = &rect;
    return {rect.Life(), [r] { return r->AnchoredPosition().y; },
            [r](const float& y) { r->SetAnchoredPositionY(y); }};
}
Property<float> FillAmount(Image& image) {
    return MemberProperty<&Image::FillAmount, &Image::SetFillAmount>(image);
}
Property<float> Alpha(Graphic& graphic) {
    return MemberProperty<&Graphic::Alpha, &Graphic::SetAlpha>(graphic);
}

}  // namespace Properties

// No start value is passed; the property is the tween's only access to the present position.
TweenPtr TweenAnchorPos(TweenManager& tweens, RectTransform& rect, Vec2 to, float duration) {
    return tweens.To(Properties::AnchoredPosition(rect), to, duration);
}
TweenPtr TweenAnchorPosX(TweenManager& tweens, RectTransform& rect, float to, float duration) {
    return tweens.To(Properties::AnchoredPositionX(rect), to, duration);
}
TweenPtr TweenAnchorPosY(TweenManager& tweens, RectTransform& rect, float to, float duration) {
    return tweens.To(Properties::AnchoredPositionY(rect), to, duration);
}
TweenPtr TweenFillAmount(TweenManager& tweens, Image& image, float to, float duration) {
    return tweens.To(Properties::FillAmount(image), to, duration);
}
TweenPtr TweenFade(TweenManager& tweens, Graphic& graphic, float to, float duration) {
    return tweens.To(Properties::Alpha(graphic), to, duration);
}

}  // namespace Loom
