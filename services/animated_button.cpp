#include "services/animated_button.h"

#include "platform/frame_loop.h"

namespace Pegloom {

void AnimatedButton::OnCreate() {
    UiEffect& effect = gameObject().AddComponent<UiEffect>();
    effect.SetEffectMode(EffectMode::Grayscale);
    effect.SetColorMode(UiColorMode::Multiply);
    effect.SetColorFactor(1);
    effect.SetEffectFactor(kGrey);  // our effect has no blur to switch off
    _effect = &effect;
    _button = gameObject().GetComponent<Pegloom::Button>();
    if (_button) _button->SetInteractable(false);
}

void AnimatedButton::Remap(const CloneMap& map) {
    map.Remap(_button);
    map.Remap(_effect);
}

void AnimatedButton::Enable() {
    if (!_button || _button->Interactable()) return;
    _button->SetInteractable(true);
    if (_tweener) _tweener->Complete();
    Fade(kGrey, 0);
}

void AnimatedButton::Disable() {
    if (!_button || !_button->Interactable()) return;
    _button->SetInteractable(false);
    // A fade still running is left to finish: the one started now ends later, so it has the last word.
    Fade(0, kGrey);
}

void AnimatedButton::Fade(float from, float to) {
    Ref<UiEffect> effect = _effect;
    TweenPtr fade = world().tweens().Float(Life(), from, to, kFadeTime, [effect](float v) {
        if (effect) effect->SetEffectFactor(v);
    });
    fade->OnComplete([this] { _tweener.reset(); });
    _tweener = fade;
}

}  // namespace Pegloom
