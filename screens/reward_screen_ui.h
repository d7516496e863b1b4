#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/events.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/tweening.h"
#include "platform/ui.h"

namespace Pegloom::Screens {

// The reward screen's interface: the picture of the view it opened over, fading out, a top panel with the
// title, the reward's name and a line about it, and a bottom panel with the get-it button and, a moment
// later, the reject button. Tells which of the two was pressed.
//
// The top panel must be anchored to the top with its pivot there, the bottom one to the bottom likewise,
// so that moving each by its own height puts it off screen: a panel inside a safe area keeps a clear margin
// (at least the inset) on its inner edge. A top panel ends under the name when the reward has no line
// about it. The buttons may carry an AnimatedButton, and then grey out while they do not answer.
class RewardScreenUI : public ComponentOf<RewardScreenUI> {
public:
    // After the panels are in, the reject button waits this long and then grows in.
    static constexpr float kRejectDelay = 1;
    static constexpr float kRejectGrowTime = 0.3f;

    struct Layout {
        RawImage* screenshotImage = nullptr;
        RectTransform* topRectTransform = nullptr;
        RectTransform* bottomRectTransform = nullptr;
        Label* titleLabel = nullptr;
        Label* itemDescriptionLabel = nullptr;
        Label* itemNameLabel = nullptr;
        Button* collectButton = nullptr;
        Button* rejectButton = nullptr;
    };

    // True for the get-it button, false for reject.
    Event<bool> OnRewardComplete;

    // Every part of the layout is required.
    explicit RewardScreenUI(const Layout& layout);
    RewardScreenUI(const RewardScreenUI& o);

    void SetTimes(float appearTime, float disappearTime) {
        _appearTime = appearTime;
        _disappearTime = disappearTime;
    }
    float AppearTime() const { return _appearTime; }
    float DisappearTime() const { return _disappearTime; }

    // Both buttons answer at once; the reject button grows in 2 x appear time + 1.3 s after this.
    void Show(std::shared_ptr<RenderTexture> screenShot, const std::string& title,
              const std::string& itemName, const std::string& itemDescription);
    // Panels out, then the picture back in; then the interface switches off and `onHide` (may be empty) runs.
    void Hide(std::function<void()> onHide) { Hide(_disappearTime, std::move(onHide)); }
    void Hide(float time, std::function<void()> onHide);
    // Whether the two buttons answer; Show switches them on, Hide off.
    void SetButtonsInteractable(bool interactable);

    RawImage* ScreenshotImage() const { return _screenshotImage.Get(); }
    RectTransform* TopRectTransform() const { return _topRectTransform.Get(); }
    RectTransform* BottomRectTransform() const { return _bottomRectTransform.Get(); }
    Label* TitleLabel() const { return _titleLabel.Get(); }
    Label* ItemNameLabel() const { return _itemNameLabel.Get(); }
    Label* ItemDescriptionLabel() const { return _itemDescriptionLabel.Get(); }
    Button* CollectButton() const { return _collectButton.Get(); }
    Button* RejectButton() const { return _rejectButton.Get(); }

    void OnCreate() override;
    void Remap(const CloneMap& map) override;

private:
    void ColllectClickHandler();
    void RejectClickHandler();
    void RemoveClickListeners();
    void FitItemName();
    void FitTopPanel(bool withDescription);

    float _appearTime = 0.3f;
    float _disappearTime = 0.3f;
    Ref<RawImage> _screenshotImage;
    Ref<RectTransform> _topRectTransform;
    Ref<RectTransform> _bottomRectTransform;
    Ref<Label> _titleLabel;
    Ref<Label> _itemDescriptionLabel;
    Ref<Label> _itemNameLabel;
    Ref<Button> _collectButton;
    Ref<Button> _rejectButton;
    float _initialTopY = 0;
    float _initialBottomY = 0;
    Vec2 _initialTopSize;
    float _itemNameFontSize = 0;  // as authored; a longer name is made smaller to stay on its line
    SequencePtr _sequence;
};

}  // namespace Pegloom::Screens
