#pragma once
#include "platform/events.h"
#include "platform/scene.h"
#include "services/animated_button.h"

namespace Pegloom {

// Turns clicks of the animated undo button on its object into OnPress.
class UndoButton : public ComponentOf<UndoButton> {
public:
    Event<> OnPress;

    UndoButton() = default;
    UndoButton(const UndoButton& o) : ComponentOf(o) {}

    void Enable();
    void Disable();
    AnimatedButton* GetAnimatedButton() const { return _animatedButton.Get(); }

    void OnCreate() override;
    void OnDestroy() override;
    void Remap(const CloneMap& map) override { map.Remap(_animatedButton); }

private:
    void ClickHandler();

    Ref<AnimatedButton> _animatedButton;
    Ref<Pegloom::Button> _button;
    EventToken _clickToken;
};

}  // namespace Pegloom
