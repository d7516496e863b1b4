#pragma once
#include "platform/animation.h"
#include "platform/events.h"
#include "platform/scene.h"

namespace Pegloom::Screens {

// On the root of every decor item's template: plays the item's animations through its animator's
// triggers "Appear" (the pop-in of a newly bought item) and "Idle" (the loop of an item in its place). The
// appear animation calls CompleteAppearAnimation at its end. The engine type is spelt Pegloom::Animator in
// here: the accessor takes its name.
class DecorPrefab : public ComponentOf<DecorPrefab> {
public:
    static constexpr int Appear = Pegloom::Animator::StringToHash("Appear");
    static constexpr int Idle = Pegloom::Animator::StringToHash("Idle");

    // Raised when the appear animation reports its end.
    Event<> OnAppearAnimationComplete;

    DecorPrefab() = default;
    explicit DecorPrefab(Pegloom::Animator* animator) : _animator(animator) {}

    Pegloom::Animator* Animator() const { return _animator.Get(); }

    void PlayAppearAnimation();
    void PlayIdleAnimation();
    // Called by the appear animation's last event; game code waits for OnAppearAnimationComplete instead.
    void CompleteAppearAnimation();

    void Remap(const CloneMap& map) override { map.Remap(_animator); }

private:
    void SetTrigger(int id);

    Ref<Pegloom::Animator> _animator;
};

}  // namespace Pegloom::Screens
