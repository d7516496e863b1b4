#include "engine/ui/ui_tweens.h"

#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Loom {

TweenPtr TweenAnchorPos(TweenManager& tweens, RectTransform& rect, Vec2 to, float duration) {
    RectTransform* r = &rect;
    return tweens.To<Vec2>(
        rect.Life(), [r] { return r->AnchoredPosition(); }, [r](const Vec2& v) { r->SetAnchoredPosition(v); },
        to, duration);
}

TweenPtr TweenAnchorPosX(TweenManager& tweens, RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    return tweens.To<float>(
        rect.Life(), [r] { return r->AnchoredPosition().x; },
        [r](const float& v) { r->SetAnchoredPositionX(v); }, to, duration);
}

TweenPtr TweenAnchorPosY(TweenManager& tweens, RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    return tweens.To<float>(
        rect.Life(), [r] { return r->AnchoredPosition().y; },
        [r](const float& v) { r->SetAnchoredPositionY(v); }, to, duration);
}

TweenPtr TweenFillAmount(TweenManager& tweens, Image& image, float to, float duration) {
    Image* i = &image;
    return tweens.To<float>(
        image.Life(), [i] { return i->FillAmount(); }, [i](const float& v) { i->SetFillAmount(v); }, to,
        duration);
}

TweenPtr TweenFade(TweenManager& tweens, Graphic& graphic, float to, float duration) {
    Graphic* g = &graphic;
    return tweens.To<float>(
        graphic.Life(), [g] { return g->Alpha(); }, [g](const float& v) { g->SetAlpha(v); }, to, duration);
}

}  // namespace Loom
