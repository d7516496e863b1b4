/*
 * Runs the reward interface as one chain of tweens kept in _sequence: Show fills in the texts,
 * fades the picture out and brings in the panels and then the reject button, and Hide sends the
 * panels out and the picture back. Starting either one kills the chain before it, so two slides do
 * not pull the same panels. OnCreate has to run first, as it measures the authored positions and
 * sizes that Show returns to. A press is passed on through OnRewardComplete and closes nothing
 * here; that is left to the listener.
 */
#include "screens/reward_screen_ui.h"

#include "platform/frame_loop.h"
#include "services/animated_button.h"

namespace Pegloom::Screens {

namespace {
// Hands the same tween back, so that an ease can be set inside an Append or Join call.
TweenPtr Eased(TweenPtr tween, Ease ease) {
    tween->SetEase(ease);
    return tween;
}

// A button with an AnimatedButton is switched through that component alone; the button's own flag
// is used when there is none.
void SetInteractable(Button& button, bool interactable) {
    if (auto* animated = button.gameObject().GetComponent<AnimatedButton>())
        interactable ? animated->Enable() : animated->Disable();
    else
        button.SetInteractable(interactable);
}
}  // namespace

RewardScreenUI::RewardScreenUI(const Layout& layout)
    : _screenshotImage(layout.screenshotImage),
      _topRectTransform(layout.topRectTransform),
      _bottomRectTransform(layout.bottomRectTransform),
      _titleLabel(layout.titleLabel),
      _itemDescriptionLabel(layout.itemDescriptionLabel),
      _itemNameLabel(layout.itemNameLabel),
      _collectButton(layout.collectButton),
      _rejectButton(layout.rejectButton) {}

// A copy is authored like the original and shows nothing yet.
RewardScreenUI::RewardScreenUI(const RewardScreenUI& o)
    : ComponentOf(o),
      _appearTime(o._appearTime),
      _disappearTime(o._disappearTime),
      _screenshotImage(o._screenshotImage),
      _topRectTransform(o._topRectTransform),
      _bottomRectTransform(o._bottomRectTransform),
      _titleLabel(o._titleLabel),
      _itemDescriptionLabel(o._itemDescriptionLabel),
      _itemNameLabel(o._itemNameLabel),
      _collectButton(o._collectButton),
      _rejectButton(o._rejectButton) {}

// The copy constructor takes over the original's references as they are, so a reference added
// there needs its line here too.
void RewardScreenUI::Remap(const CloneMap& map) {
    map.Remap(_screenshotImage);
    map.Remap(_topRectTransform);
    map.Remap(_bottomRectTransform);
    map.Remap(_titleLabel);
    map.Remap(_itemDescriptionLabel);
    map.Remap(_itemNameLabel);
    map.Remap(_collectButton);
    map.Remap(_rejectButton);
}

// The authored values are read before Hide moves the panels off screen; read afterwards, they
// would make Show slide the panels to where they already are. Hiding in no time also leaves the
// picture opaque, which is where the fade in Show starts.
void RewardScreenUI::OnCreate() {
    _initialTopY = _topRectTransform->AnchoredPosition().y;
    _initialBottomY = _bottomRectTransform->AnchoredPosition().y;
    _initialTopSize = _topRectTransform->SizeDelta();
    _itemNameFontSize = _itemNameLabel->FontSize();
    Hide(0, {});
}

void RewardScreenUI::Show(std::shared_ptr<RenderTexture> screenShot, const std::string& title,
                          const std::string& itemName, const std::string& itemDescription) {
    gameObject().SetActive(true);
    _screenshotImage->SetRenderTexture(std::move(screenShot));
    _titleLabel->SetText(title);
    _itemNameLabel->SetText(itemName);
    FitItemName();
    _itemDescriptionLabel->SetText(itemDescription);
    FitTopPanel(!itemDescription.empty());
    Transform& reject = _rejectButton->transform();
    // An earlier showing left the button at full size, so it is shrunk again before it can grow
    // in.
    reject.SetLocalScale(Vec3::Zero());

    // A slide-out still under way would switch the interface off when it ends.
    if (_sequence) _sequence->Kill();
    TweenManager& tweens = world().tweens();
    _sequence = tweens.NewSequence();
    _sequence->Append(Eased(TweenFade(tweens, *_screenshotImage, 0, _appearTime), Ease::InSine));
    _sequence->Append(
        Eased(TweenAnchorPosY(tweens, *_bottomRectTransform, _initialBottomY, _appearTime), Ease::OutBack));
    _sequence->Join(
        Eased(TweenAnchorPosY(tweens, *_topRectTransform, _initialTopY, _appearTime), Ease::OutBack));
    // With an appear time of 0.3 s the fade ends at 0.3 s and the panels arrive at 0.6 s; the
    // reject button starts to grow at 1.6 s and is full size at 1.9 s.
    _sequence->AppendInterval(kRejectDelay);
    _sequence->Append(Eased(tweens.Scale(reject, 1, kRejectGrowTime), Ease::OutBack));

    // Once each, however often the screen is shown without closing in between.
    RemoveClickListeners();
    _collectButton->OnClick.Subscribe(this, &RewardScreenUI::ColllectClickHandler);
    _rejectButton->OnClick.Subscribe(this, &RewardScreenUI::RejectClickHandler);
    SetButtonsInteractable(true);
}

void RewardScreenUI::Hide(float time, std::function<void()> onHide) {
    // The buttons stop answering before the slide starts, so a press on a leaving panel reports
    // nothing.
    RemoveClickListeners();
    SetButtonsInteractable(false);
    if (_sequence) _sequence->Kill();
    TweenManager& tweens = world().tweens();
    _sequence = tweens.NewSequence();
    _sequence->Append(Eased(
        TweenAnchorPosY(tweens, *_bottomRectTransform, -_bottomRectTransform->Height(), time), Ease::InBack));
    _sequence->Join(
        Eased(TweenAnchorPosY(tweens, *_topRectTransform, _topRectTransform->Height(), time), Ease::InBack));
    _sequence->Append(Eased(TweenFade(tweens, *_screenshotImage, 1, time), Ease::InSine));
    // The callback holds a Ref rather than `this`: if the interface has gone by then, switching it
    // off is skipped and `onHide` still runs.
    Ref<GameObject> ui(gameObject());
    _sequence->OnComplete([ui, onHide = std::move(onHide)] {
        if (ui) ui->SetActive(false);
        if (onHide) onHide();
    });
    // With no time to play, the end state is reached before this call returns, as OnCreate needs.
    if (time <= 0) _sequence->Complete();
}

void RewardScreenUI::FitItemName() {
    Label& label = *_itemNameLabel;
    // Back to the authored size before measuring, or one long name would leave the names after it
    // small as well.
    label.SetFontSize(_itemNameFontSize);
    const RectTransform* rect = label.GetRectTransform();
    float width = label.PreferredWidth();
    // The size shrinks in proportion to the overflow: authored at 40, a name 400 wide in a 300
    // wide rect gets 40 * 300 / 400 = 30. A name that fits keeps the authored size.
    if (rect && width > rect->Width()) label.SetFontSize(_itemNameFontSize * rect->Width() / width);
}

void RewardScreenUI::SetButtonsInteractable(bool interactable) {
    SetInteractable(*_collectButton, interactable);
    SetInteractable(*_rejectButton, interactable);
}

// Without a line about the reward the panel ends under the name rather than around an empty gap.
void RewardScreenUI::FitTopPanel(bool withDescription) {
    const RectTransform* line = _itemDescriptionLabel->GetRectTransform();
    float cut = withDescription || !line ? 0 : line->Height();
    // Worked out from the authored size, not the current one, so repeated showings do not add up:
    // a height of 300 with a line of 60 gives 240, and 300 again once there is a description.
    _topRectTransform->SetSizeDelta({_initialTopSize.x, _initialTopSize.y - cut});
}

void RewardScreenUI::RemoveClickListeners() {
    _collectButton->OnClick.Unsubscribe(this, &RewardScreenUI::ColllectClickHandler);
    _rejectButton->OnClick.Unsubscribe(this, &RewardScreenUI::RejectClickHandler);
}

void RewardScreenUI::ColllectClickHandler() {
    if (OnRewardComplete.HasListeners()) OnRewardComplete.Raise(true);
}

void RewardScreenUI::RejectClickHandler() {
    if (OnRewardComplete.HasListeners()) OnRewardComplete.Raise(false);
}

}  // namespace Pegloom::Screens
