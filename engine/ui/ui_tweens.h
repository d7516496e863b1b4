#pragma once
// Tweens of UI values, on the tween manager's generic value tween. Each stops by itself when its target
// is destroyed.
#include "engine/tween/tween_manager.h"

namespace Loom {

class Graphic;
class Image;
class RectTransform;

TweenPtr TweenAnchorPos(TweenManager& tweens, RectTransform& rect, Vec2 to, float duration);
TweenPtr TweenAnchorPosX(TweenManager& tweens, RectTransform& rect, float to, float duration);
TweenPtr TweenAnchorPosY(TweenManager& tweens, RectTransform& rect, float to, float duration);
TweenPtr TweenFillAmount(TweenManager& tweens, Image& image, float to, float duration);
// The graphic's opacity (its colour's alpha).
TweenPtr TweenFade(TweenManager& tweens, Graphic& graphic, float to, float duration);

}  // namespace Loom
