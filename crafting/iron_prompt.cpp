/*
 * Swings the hint's hand around the rest position read at creation, so creation must come before
 * the first show; hiding kills the swing and puts the hand back.
 */
#include "crafting/iron_prompt.h"

#include "platform/frame_loop.h"

namespace Pegloom {

void IronPrompt::OnCreate() {
    if (_hand) _handRestX = _hand->AnchoredPosition().x;
    gameObject().SetActive(false);
}

void IronPrompt::Show() {
    gameObject().SetActive(true);
    RectTransform* hand = _hand.Get();
    if (!hand || (_stroke && _stroke->IsPlaying())) return;
    // From a rest of 0 the hand starts at -90 and swings to 90.
    hand->SetAnchoredPositionX(_handRestX - kStrokeReach);
    _stroke = TweenAnchorPosX(world().tweens(), *hand, _handRestX + kStrokeReach, kStrokeTime);
    _stroke->SetEase(Ease::InOutSine);
    _stroke->SetLoops(-1, LoopType::Yoyo);
}

void IronPrompt::Hide() {
    if (_stroke) _stroke->Kill();
    _stroke.reset();
    if (_hand) _hand->SetAnchoredPositionX(_handRestX);
    gameObject().SetActive(false);
}

}  // namespace Pegloom
