/*
 * Passes animation requests to the animator as triggers, doing nothing without one, and turns the
 * appear animation's closing call into an event.
 */
#include "screens/decor_prefab.h"

namespace Pegloom::Screens {

void DecorPrefab::SetTrigger(int id) {
    if (Pegloom::Animator* animator = _animator.Get()) animator->SetTrigger(id);
}

void DecorPrefab::PlayAppearAnimation() {
    SetTrigger(Appear);
}

void DecorPrefab::PlayIdleAnimation() {
    SetTrigger(Idle);
}

void DecorPrefab::CompleteAppearAnimation() {
    if (OnAppearAnimationComplete.HasListeners()) OnAppearAnimationComplete.Raise();
}

}  // namespace Pegloom::Screens
