/*
 * Turns the button's interactable and pressed flags into one tint on its target graphic, which
 * ApplyTint pushes again after a change of state, colours or target.
 */
#include "engine/ui/button.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"

namespace Loom {

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Without this, a button switched off in mid-press would show as pressed when switched on
    // again.
    if (!interactable) _pressed = false;
    ApplyTint();
}

void Button::SetTargetGraphic(Graphic* g) {
    // White is the neutral factor; without it the old graphic would keep this button's last tint.
    if (Graphic* old = _target.Get()) old->SetStateTint(Color::White());
    _target = g;
    ApplyTint();
}

void Button::SetTints(Color normal, Color pressed, Color disabled) {
    _normal = normal;
    _pressedTint = pressed;
    _disabled = disabled;
    ApplyTint();
}

void Button::SetPressed(bool pressed) {
    if (_pressed == pressed) return;
    _pressed = pressed;
    ApplyTint();
}

void Button::Click() {
    if (AcceptsPointer()) OnClick.Raise();
}

void Button::OnCreate() {
    if (!_target) _target = gameObject().GetComponent<Graphic>();
    ApplyTint();
}

void Button::Remap(const CloneMap& map) {
    map.Remap(_target);
}

void Button::ApplyTint() {
    Graphic* g = _target.Get();
    if (!g) return;
    g->SetStateTint(!_interactable ? _disabled : (_pressed ? _pressedTint : _normal));
}

}  // namespace Loom
