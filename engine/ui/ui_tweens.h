#pragma once
// The values of UI elements that tweens and animation tracks drive, and the tweens of them. Each ends
// with its element's object.
#include "engine/scene/property.h"
#include "engine/tween/tween_manager.h"

namespace Loom {

class Graphic;
class Image;
class RectTransform;

namespace Properties {

Property<Vec2> AnchoredPosition(RectTransform& rect);
Property<float> AnchoredPositionX(RectTransform& rect);
Property<float> AnchoredPositionY(RectTransform& rect);
Property<float> FillAmount(Image& image);
// The graphic's opacity (its colour's alpha).
Property<float> Alpha(Graphic& graphic);

}  // namespace Properties

TweenPtr TweenAnchorPos(TweenManager& tweens, RectTransform& rect, Vec2 to, float duration);
TweenPtr TweenAnchorPosX(TweenManager& tweens, RectTransform& rect, float to, float duration);
TweenPtr TweenAnchorPosY(TweenManager& tweens, RectTransform& rect, float to, float duration);
TweenPtr TweenFillAmount(TweenManager& tweens, Image& image, float to, float duration);
TweenPtr TweenFade(TweenManager& tweens, Graphic& graphic, float to, float duration);

}  // namespace Loom
