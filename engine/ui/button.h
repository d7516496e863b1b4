#pragma once
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Loom {

class Graphic;

// A clickable element. A click is a press and a release on the same interactable button, as the UI
// system sees them; it raises OnClick (add, remove or clear listeners there). Its target graphic (the
// graphic on its own object unless set) shows normal, pressed and disabled tints.
class Button : public ComponentOf<Button> {
public:
    Event<> OnClick;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    Graphic* TargetGraphic() const { return _target.Get(); }
    void SetTargetGraphic(Graphic* g);
    void SetTints(Color normal, Color pressed, Color disabled);
    bool IsPressed() const { return _pressed; }
    // Interactable, enabled and on an active object: what a press needs to land here.
    bool AcceptsPointer() const { return _interactable && IsActiveAndEnabled(); }

    // From the UI system.
    void SetPressed(bool pressed);
    // Raises OnClick when the button accepts the pointer now.
    void Click();

    void OnCreate() override;
    void OnDisable() override { SetPressed(false); }
    void Remap(const CloneMap& map) override;

private:
    void ApplyTint();

    bool _interactable = true;
    bool _pressed = false;
    Ref<Graphic> _target;
    Color _normal = Color::White();
    Color _pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color _disabled = Color::White();
};

}  // namespace Loom
