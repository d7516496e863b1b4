/*
 * Slides the HUD panels and animates the bonus bar through two independent tween sequences: one
 * for the panels, one for the bar and its label. A new slide kills the slide before it, while a
 * bar update completes the running bar sequence first, so the bar starts from a finished state.
 * Draining the bar for a bonus extends the sequence that the preceding update has just started.
 * Creation has to come first, because it records where the undo panel rests before parking both
 * panels off screen.
 */
#include "crafting/tweezers_screen_ui.h"

#include "crafting/stage_layout.h"
#include "platform/frame_loop.h"

namespace Pegloom {

namespace {
TweenPtr Eased(TweenPtr tween, Ease ease) {
    tween->SetEase(ease);
    return tween;
}
}  // namespace

void TweezersScreenUI::OnCreate() {
    SetLabelActive(false);
    if (_bonusLabel) _bonusLabel->transform().SetLocalScale(Vec3::Zero());
    if (_bonusProgressImage) _bonusProgressImage->SetFillAmount(0);
    if (_undoRectTransform) {
        // Read before the Hide below moves the panel: Show slides back to this x, so a value taken
        // later would leave the panel resting off screen.
        _undoPaddingX = _undoRectTransform->AnchoredPosition().x;
        UndoButton& button = _undoRectTransform->gameObject().AddComponent<UndoButton>();
        button.OnPress.Subscribe(this, &TweezersScreenUI::UndoHandler);
        _undoButton = &button;
    }
    Hide(0);
}

void TweezersScreenUI::Remap(const CloneMap& map) {
    map.Remap(_topRectTransform);
    map.Remap(_undoRectTransform);
    map.Remap(_bonusProgressImage);
    map.Remap(_bonusLabel);
}

void TweezersScreenUI::UndoHandler() {
    if (UndoAction.HasListeners()) UndoAction.Raise();
}

void TweezersScreenUI::Arrange() {
    RectTransform* undo = _undoRectTransform.Get();
    Rect onScreen = undo ? undo->ScreenRect() : Rect{};
    if (!undo || onScreen.width <= 0) return;
    // Converts screen pixels to the panel's own units. A panel 200 units wide that covers 100
    // pixels gives 2, so a row height of 150 pixels becomes a y of 300. The zero-width check above
    // keeps this from dividing by zero.
    float unitsPerPixel = undo->Width() / onScreen.width;
    undo->SetAnchoredPositionY(StageLayout(world().screen()).AboveRow() * unitsPerPixel);
}

namespace {
// `rect` on the screen as it would stand with its anchored position at `shown`.
Rect Moved(const RectTransform& rect, Vec2 shown) {
    Rect r = rect.ScreenRect();
    float pixelsPerUnit = rect.Width() > 0 ? r.width / rect.Width() : 1;
    // The offset is relative to where the panel stands now, so the result holds while it is hidden
    // or sliding. At 0.5 pixels per unit, a panel at y 100 whose shown y is 0 moves by -50 pixels.
    Vec2 by = (shown - rect.AnchoredPosition()) * pixelsPerUnit;
    return {r.x + by.x, r.y + by.y, r.width, r.height};
}
}  // namespace

Rect TweezersScreenUI::ShownTopRect() const {
    const RectTransform* top = _topRectTransform.Get();
    return top ? Moved(*top, {top->AnchoredPosition().x, 0}) : Rect{};
}

Rect TweezersScreenUI::ShownUndoRect() const {
    const RectTransform* undo = _undoRectTransform.Get();
    return undo ? Moved(*undo, {_undoPaddingX, undo->AnchoredPosition().y}) : Rect{};
}

void TweezersScreenUI::Show() {
    gameObject().SetActive(true);
    // Sets only the undo panel's y, so it doesn't clash with the slide below, which drives x.
    Arrange();
    // A slide-out still under way would switch the HUD off when it ends.
    if (_panels) _panels->Kill();
    TweenManager& tweens = world().tweens();
    _panels = tweens.NewSequence();
    if (_topRectTransform)
        _panels->Append(Eased(TweenAnchorPosY(tweens, *_topRectTransform, 0, _appearTime), Ease::OutBack));
    if (_undoRectTransform)
        _panels->Join(
            Eased(TweenAnchorPosX(tweens, *_undoRectTransform, _undoPaddingX, _appearTime), Ease::OutBack));
}

void TweezersScreenUI::Hide(float time) {
    if (_panels) _panels->Kill();
    TweenManager& tweens = world().tweens();
    _panels = tweens.NewSequence();
    if (_topRectTransform)
        _panels->Append(Eased(TweenAnchorPosY(tweens, *_topRectTransform, _topRectTransform->Height(), time),
                              Ease::InBack));
    if (_undoRectTransform)
        _panels->Join(Eased(TweenAnchorPosX(tweens, *_undoRectTransform, _undoRectTransform->Width(), time),
                            Ease::InBack));
    Ref<GameObject> hud(gameObject());
    _panels->OnComplete([hud] {
        if (hud) hud->SetActive(false);
    });
    // Runs the callback above within this call, so it must come after OnComplete; the HUD is then
    // already inactive when Hide returns.
    if (time <= 0) _panels->Complete();
}

void TweezersScreenUI::UpdateUndo(bool undoPossible) {
    if (!_undoButton) return;
    if (undoPossible)
        _undoButton->Enable();
    else
        _undoButton->Disable();
}

void TweezersScreenUI::UpdatePerfectBonusBar(float value) {
    // Read before Complete, whose callback may switch the label off; read afterwards, a label cut
    // short by a reset would vanish without its pop.
    bool labelShown = _bonusLabel && _bonusLabel->gameObject().ActiveSelf();
    if (_sequence) _sequence->Complete();
    TweenManager& tweens = world().tweens();
    _sequence = tweens.NewSequence();
    if (_bonusProgressImage)
        _sequence->Append(
            Eased(TweenFillAmount(tweens, *_bonusProgressImage, value, kBarTime), Ease::InOutSine));
    bool popLabel = value == 0 && labelShown;
    if (popLabel) {
        SetLabelActive(true);
        // Completing a bonus sequence leaves the label at scale 0, so it's put back to full size
        // to have something to shrink from.
        _bonusLabel->transform().SetLocalScale(Vec3::One());
        _sequence->Join(Eased(tweens.Scale(_bonusLabel->transform(), 0, kLabelTime), Ease::InBack));
    }
    FinishBarSequence(popLabel);
}

void TweezersScreenUI::ShowPerfectBonus(float duration) {
    TweenManager& tweens = world().tweens();
    if (!_sequence) _sequence = tweens.NewSequence();
    SetLabelActive(true);
    if (_bonusProgressImage)
        _sequence->Append(Eased(TweenFillAmount(tweens, *_bonusProgressImage, 0, duration), Ease::InOutSine));
    else
        _sequence->AppendInterval(duration);
    if (_bonusLabel) {
        _sequence->Join(Eased(tweens.Scale(_bonusLabel->transform(), 1, kLabelTime), Ease::OutBack));
        _sequence->Append(Eased(tweens.Scale(_bonusLabel->transform(), 0, kLabelTime), Ease::InBack));
    }
    FinishBarSequence(true);
}

void TweezersScreenUI::FinishBarSequence(bool hideLabel) {
    // The HUD may be gone by the time a sequence ends; only the current sequence may clear the handle.
    Ref<TweezersScreenUI> hud(this);
    // Used only for comparison. Capturing the shared pointer instead would let the sequence's own
    // callback keep it alive.
    Sequence* sequence = _sequence.get();
    _sequence->OnComplete([hud, sequence, hideLabel] {
        if (!hud) return;
        if (hideLabel) hud->SetLabelActive(false);
        if (hud->_sequence.get() == sequence) hud->_sequence.reset();
    });
}

void TweezersScreenUI::SetLabelActive(bool active) {
    if (_bonusLabel) _bonusLabel->gameObject().SetActive(active);
}

}  // namespace Pegloom
