#pragma once
#include "platform/scene.h"
#include "platform/tweening.h"
#include "platform/ui.h"

namespace Pegloom {

// "Drag to iron" with a hand that strokes side to side: tells a new player what the ironing stage wants.
// The ironing stage shows it and hides it at the player's first press.
class IronPrompt : public ComponentOf<IronPrompt> {
public:
    static constexpr const char* kText = "Drag to iron";
    static constexpr float kStrokeReach = 90;  // canvas units the hand swings to each side
    static constexpr float kStrokeTime = 0.7f;

    IronPrompt() = default;
    explicit IronPrompt(RectTransform* hand) : _hand(hand) {}
    IronPrompt(const IronPrompt& o) : ComponentOf(o), _hand(o._hand) {}

    void Show();
    void Hide();
    bool IsShown() const { return gameObject().ActiveSelf(); }
    RectTransform* Hand() const { return _hand.Get(); }

    void OnCreate() override;
    void Remap(const CloneMap& map) override { map.Remap(_hand); }

private:
    Ref<RectTransform> _hand;
    TweenPtr _stroke;
    float _handRestX = 0;
};

}  // namespace Pegloom
