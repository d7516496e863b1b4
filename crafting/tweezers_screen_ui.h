#pragma once
#include "crafting/undo_button.h"
#include "platform/events.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/tweening.h"
#include "platform/ui.h"

namespace Pegloom {

// The HUD of the tweezers stage: a top panel with the perfect-bonus bar and its label, and a side panel
// with the undo button. Both panels slide in and out; the bar fills, drains and pops its label.
//
// The panels' anchors must put them just off screen when moved by their own height (the top panel, up)
// and width (the undo panel, to the right): anchored to the top and the right edge with the pivot there.
class TweezersScreenUI : public ComponentOf<TweezersScreenUI> {
public:
    static constexpr float kBarTime = 0.1f;
    static constexpr float kLabelTime = 0.1f;

    struct Layout {
        RectTransform* topRectTransform = nullptr;
        RectTransform* undoRectTransform = nullptr;  // must carry a Button and an AnimatedButton
        Image* bonusProgressImage = nullptr;
        Label* bonusLabel = nullptr;
    };

    Event<> UndoAction;

    TweezersScreenUI() = default;
    explicit TweezersScreenUI(const Layout& layout)
        : _topRectTransform(layout.topRectTransform),
          _undoRectTransform(layout.undoRectTransform),
          _bonusProgressImage(layout.bonusProgressImage),
          _bonusLabel(layout.bonusLabel) {}
    TweezersScreenUI(const TweezersScreenUI& o)
        : ComponentOf(o),
          _appearTime(o._appearTime),
          _disappearTime(o._disappearTime),
          _topRectTransform(o._topRectTransform),
          _undoRectTransform(o._undoRectTransform),
          _bonusProgressImage(o._bonusProgressImage),
          _bonusLabel(o._bonusLabel) {}

    void SetTimes(float appearTime, float disappearTime) {
        _appearTime = appearTime;
        _disappearTime = disappearTime;
    }
    float AppearTime() const { return _appearTime; }
    float DisappearTime() const { return _disappearTime; }

    // Lifts the undo panel over the box row of a stage laid out on the screen as it is now.
    void Arrange();
    // Where the panels stand on the screen, in pixels, when they are shown.
    Rect ShownTopRect() const;
    Rect ShownUndoRect() const;

    void Show();
    void Hide() { Hide(_disappearTime); }
    void UpdateUndo(bool undoPossible);
    // Animates the bar to `value` (0..1); a reset to 0 pops away a label that shows.
    void UpdatePerfectBonusBar(float value);
    // Right after UpdatePerfectBonusBar, in the same step: pops the label and drains the bar over
    // `duration` seconds.
    void ShowPerfectBonus(float duration);

    UndoButton* GetUndoButton() const { return _undoButton.Get(); }
    Image* BonusProgressImage() const { return _bonusProgressImage.Get(); }
    Label* BonusLabel() const { return _bonusLabel.Get(); }
    RectTransform* TopRectTransform() const { return _topRectTransform.Get(); }
    RectTransform* UndoRectTransform() const { return _undoRectTransform.Get(); }
    bool HasBarSequence() const { return _sequence != nullptr; }

    void OnCreate() override;
    void Remap(const CloneMap& map) override;

private:
    void Hide(float time);
    void UndoHandler();
    void FinishBarSequence(bool hideLabel);
    void SetLabelActive(bool active);

    float _appearTime = 0.3f;
    float _disappearTime = 0.3f;
    Ref<RectTransform> _topRectTransform;
    Ref<RectTransform> _undoRectTransform;
    Ref<Image> _bonusProgressImage;
    Ref<Label> _bonusLabel;
    Ref<UndoButton> _undoButton;
    SequencePtr _sequence;
    SequencePtr _panels;
    float _undoPaddingX = 0;
};

}  // namespace Pegloom
