/*
 * Builds the state machine that animators read: parameters, states and the transitions between
 * them. Each Add call raises the revision, which makes resting animators step again. The calls on
 * a transition return it for chaining, and all its conditions must hold together.
 */
#include "engine/animation/animator_controller.h"

#include "engine/animation/animator.h"

namespace Loom {

// Conditions leave the revision alone: another one only narrows the transition, so it cannot make
// a refused one hold.
AnimatorController::Transition& AnimatorController::Transition::When(int trigger) {
    conditions.push_back({Condition::Mode::Trigger, trigger});
    return *this;
}

AnimatorController::Transition& AnimatorController::Transition::WhenGreater(int parameter, float threshold) {
    conditions.push_back({Condition::Mode::Greater, parameter, threshold});
    return *this;
}

AnimatorController::Transition& AnimatorController::Transition::WhenLess(int parameter, float threshold) {
    conditions.push_back({Condition::Mode::Less, parameter, threshold});
    return *this;
}

AnimatorController::Transition& AnimatorController::Transition::AfterExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

int AnimatorController::AddFloat(std::string_view name, float initial) {
    // The id depends on the name alone, so a name added twice shares one id and an animator finds
    // the first entry.
    int id = Animator::StringToHash(name);
    ++_revision;
    _parameters.push_back({id, std::string(name), ParameterKind::Float, initial});
    return id;
}

int AnimatorController::AddTrigger(std::string_view name) {
    int id = Animator::StringToHash(name);
    ++_revision;
    _parameters.push_back({id, std::string(name), ParameterKind::Trigger, 0});
    return id;
}

int AnimatorController::AddState(std::string name, ClipPtr clip, float speed) {
    ++_revision;
    // Transitions and the animator's bound tracks refer to a state by this index, so existing
    // states must keep their places.
    _states.push_back({std::move(name), std::move(clip), speed});
    return static_cast<int>(_states.size()) - 1;
}

AnimatorController::Transition& AnimatorController::AddTransition(int from, int to) {
    ++_revision;
    _transitions.push_back({});
    _transitions.back().from = from;
    _transitions.back().to = to;
    return _transitions.back();
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace Loom
