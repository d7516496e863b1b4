#include "crafting/undo_button.h"

namespace Pegloom {

void UndoButton::OnCreate() {
    _animatedButton = gameObject().GetComponent<AnimatedButton>();
    // The animated button finds its button in its own creation step, which may not have run yet.
    Pegloom::Button* button = _animatedButton ? _animatedButton->Button() : nullptr;
    if (!button) button = gameObject().GetComponent<Pegloom::Button>();
    _button = button;
    if (button) _clickToken = button->OnClick.Subscribe([this] { ClickHandler(); });
}

void UndoButton::OnDestroy() {
    if (_button) _button->OnClick.Unsubscribe(_clickToken);
}

void UndoButton::ClickHandler() {
    if (OnPress.HasListeners()) OnPress.Raise();
}

void UndoButton::Enable() {
    if (_animatedButton) _animatedButton->Enable();
}

void UndoButton::Disable() {
    if (_animatedButton) _animatedButton->Disable();
}

}  // namespace Pegloom
