#pragma once
#include "platform/scene.h"
#include "platform/tweening.h"
#include "platform/ui.h"

namespace Pegloom {

// Shows its button's enabled state by colour: disabled is 80 % grey, enabled full colour, each change
// fading over a tenth of a second. Starts disabled and grey whatever the scene says; owners switch it
// with Enable and Disable and attach their click handlers to Button().
class AnimatedButton : public ComponentOf<AnimatedButton> {
public:
    static constexpr float kGrey = 0.8f;
    static constexpr float kFadeTime = 0.1f;

    Pegloom::Button* Button() const { return _button.Get(); }
    void Enable();
    void Disable();

    void OnCreate() override;
    void Remap(const CloneMap& map) override;

private:
    void Fade(float from, float to);

    Ref<Pegloom::Button> _button;
    Ref<UiEffect> _effect;
    TweenPtr _tweener;
};

}  // namespace Pegloom
