/*
 * Plays a controller's states on one object. Each late update calls Advance, which binds tracks
 * when none are bound, enters the default state on a first step, then either shows a newly entered
 * state at its start or moves the clip time on. Both ways write the tracks before firing events,
 * so handlers see the object posed for the new time. The wake counter tells Advance whether a
 * handler changed something during its own step.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/world.h"
#include "engine/scene/game_object.h"

namespace Loom {

Animator::Animator(ControllerPtr controller) {
    SetController(std::move(controller));
}

// The bound tracks are not copied, because they write into the original's objects; the copy finds
// its own targets.
Animator::Animator(const Animator& o)
    : ComponentOf<Animator>(o), speed(o.speed), _controller(o._controller), _values(o._values) {}

void Animator::SetController(ControllerPtr controller) {
    _controller = std::move(controller);
    Wake();
    _values.clear();
    _bound.clear();
    // With no current state the next Advance enters the default state, and a FireEvents pass still
    // running sees the change and stops.
    _state = -1;
    if (!_controller) return;
    for (const auto& p : _controller->Parameters())
        _values.push_back({p.id, p.kind == AnimatorController::ParameterKind::Trigger, p.initial});
}

void Animator::ResetFrom(const Component& original) {
    const auto& o = static_cast<const Animator&>(original);
    if (_controller != o._controller) SetController(o._controller);
    speed = o.speed;
    _values = o._values;
    Wake();
    _state = -1;
    _time = 0;
    _entered = false;
    _written = -1;
}

void Animator::Prepare() {
    if (_controller && _bound.empty()) Bind();
}

Animator::Value* Animator::Find(int id) {
    for (Value& v : _values)
        if (v.id == id) return &v;
    return nullptr;
}

const Animator::Value* Animator::Find(int id) const {
    return const_cast<Animator*>(this)->Find(id);
}

void Animator::SetTrigger(int id) {
    if (Value* v = Find(id); v && v->trigger) {
        v->value = 1;
        Wake();
    }
}

void Animator::ResetTrigger(int id) {
    if (Value* v = Find(id); v && v->trigger) {
        v->value = 0;
        Wake();
    }
}

void Animator::SetFloat(int id, float value) {
    // An equal value does not wake, so game code may set a parameter every frame and the animator
    // can still rest.
    if (Value* v = Find(id); v && !v->trigger && v->value != value) {
        v->value = value;
        Wake();
    }
}

float Animator::GetFloat(int id) const {
    const Value* v = Find(id);
    return v && !v->trigger ? v->value : 0;
}

bool Animator::HasParameter(int id) const {
    return Find(id) != nullptr;
}

bool Animator::IsInState(std::string_view name) const {
    return _controller && _state >= 0 && _controller->States()[static_cast<std::size_t>(_state)].name == name;
}

void Animator::Bind() {
    _bound.clear();
    for (const auto& state : _controller->States()) {
        std::vector<BoundTrack> tracks;
        if (state.clip) {
            for (const auto& track : state.clip->Tracks()) {
                Transform* target = track->Path().empty() ? &transform() : transform().Find(track->Path());
                BoundTrack bound = target ? track->Bind(target->gameObject()) : BoundTrack{};
                if (bound) tracks.push_back(std::move(bound));
            }
        }
        // Added even when empty, so that entry i belongs to state i.
        _bound.push_back(std::move(tracks));
    }
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
    if (t.from != AnimatorController::kAnyState && t.from != _state) return false;
    if (t.from == AnimatorController::kAnyState && t.to == _state) return false;  // no restart from "any"
    if (t.hasExitTime) {
        const auto& clip = _controller->States()[static_cast<std::size_t>(_state)].clip;
        float length = clip ? clip->Length() : 0;
        // A missing or zero-length clip counts as finished. At 1.5 s of a 2 s clip this gives
        // 0.75; the small tolerance below keeps rounding from delaying an exit at 0.75.
        float normalized = length > 0 ? _time / length : 1;
        if (normalized + 1e-5f < t.exitTime) return false;
    }
    for (const auto& c : t.conditions) {
        const Value* v = Find(c.parameter);
        if (!v) return false;
        switch (c.mode) {
            case AnimatorController::Condition::Mode::Trigger:
                if (!v->trigger || v->value == 0) return false;
                break;
            case AnimatorController::Condition::Mode::Greater:
                if (!(v->value > c.threshold)) return false;
                break;
            case AnimatorController::Condition::Mode::Less:
                if (!(v->value < c.threshold)) return false;
                break;
        }
    }
    return true;
}

bool Animator::TryTransition() {
    const auto& transitions = _controller->Transitions();
    // The first pass tests only transitions from any state, so they win over those of the current
    // state whatever order they were added in. Only the taken transition uses up its triggers;
    // others stay set.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : transitions) {
            bool fromAny = t.from == AnimatorController::kAnyState;
            if (fromAny != (pass == 0) || !Holds(t)) continue;
            for (const auto& c : t.conditions)
                if (c.mode == AnimatorController::Condition::Mode::Trigger) ResetTrigger(c.parameter);
            Enter(t.to);
            return true;
        }
    }
    return false;
}

void Animator::Enter(int state) {
    _resting = false;
    _state = state;
    _time = 0;
    _entered = true;
    _written = -1;
}

void Animator::OnLateUpdate() {
    Advance(world().time().Delta());
}

void Animator::Advance(float delta) {
    if (!_controller || _controller->States().empty()) return;
    // Most animators of a board stand still most of the time: nothing they would do has changed.
    if (_resting && speed == _restingSpeed && _controller->Revision() == _restingRevision) return;
    _resting = false;
    // Keep the shared definitions alive through event handlers that might swap the controller.
    ControllerPtr controller = _controller;
    if (_bound.empty()) Bind();
    if (_state < 0) Enter(controller->DefaultState());
    const std::uint32_t wakes = _wakes;
    // A default state entered just above can be left here before it is shown, and then its events
    // do not fire. The frame that enters a state does not use its delta.
    if (TryTransition() || _entered) {
        ShowEntry();
        return;
    }
    const float before = _time;
    Step(delta);
    if (_wakes != wakes || _controller != controller || !Enabled() || !StaysPut(before)) return;
    _resting = true;
    _restingSpeed = speed;
    _restingRevision = controller->Revision();
}

bool Animator::StaysPut(float before) const {
    // Resting needs a step that moved nothing: the one that brings a 1 s clip from 0.9 to 1 does
    // not qualify, the next one can.
    if (_state < 0 || _entered || _time != before || _time != _written) return false;
    const auto& st = _controller->States()[static_cast<std::size_t>(_state)];
    // This time moves only with its parameter, and SetFloat wakes the animator when that changes.
    if (st.timeParameter != AnimatorController::kNoParameter) return true;
    // On the clock: only a clip held at its end (or no clip) stays where it is.
    if (!st.clip) return true;
    // A frame with zero delta also leaves the time unchanged, so the clip must be at its end too;
    // a negative speed would move it back from there.
    return !st.clip->Loops() && _time >= st.clip->Length() && speed * st.speed >= 0;
}

void Animator::Write(float time) {
    for (const BoundTrack& b : _bound[static_cast<std::size_t>(_state)]) b(time);
    _written = time;
}

void Animator::ShowEntry() {
    _entered = false;
    const auto& st = _controller->States()[static_cast<std::size_t>(_state)];
    if (st.timeParameter != AnimatorController::kNoParameter && st.clip)
        _time = Clamp01(GetFloat(st.timeParameter)) * st.clip->Length();
    Write(_time);
    // With a time parameter of 0.25, a 2 s clip starts at 0.5 and fires its events from 0 through
    // 0.5.
    if (ClipPtr clip = st.clip) FireEvents(*clip, 0, _time, true);
}

void Animator::Step(float delta) {
    const auto& st = _controller->States()[static_cast<std::size_t>(_state)];
    ClipPtr clip = st.clip;
    float length = clip ? clip->Length() : 0;
    float previous = _time;
    if (st.timeParameter != AnimatorController::kNoParameter)
        _time = Clamp01(GetFloat(st.timeParameter)) * length;
    else
        _time += delta * speed * st.speed;
    // A zero length cannot loop, which keeps the division below valid.
    bool loops = clip && clip->Loops() && length > 0;
    if (!loops) _time = Clamp(_time, 0, length);
    if (!loops || _time < length) {
        if (_time != _written) Write(_time);
        if (clip && _time > previous) FireEvents(*clip, previous, _time, false);
        return;
    }
    // Wrapped: fire to the end, once more per whole extra turn, then from the start to the new time.
    float turns = std::floor(_time / length);
    _time -= turns * length;
    Write(_time);
    if (!FireEvents(*clip, previous, length, false)) return;
    // The cap limits a very long step to seven whole extra turns of events.
    for (int i = 1; i < static_cast<int>(std::min(turns, 8.0f)); ++i)
        if (!FireEvents(*clip, 0, length, true)) return;
    FireEvents(*clip, 0, _time, true);
}

bool Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    int state = _state;
    for (const AnimationEvent& e : clip.Events()) {
        // A continuing pass leaves out its start, because the step that ended there already
        // covered it.
        bool after = includeFrom ? e.time >= from : e.time > from;
        if (!after || e.time > to) continue;
        if (e.handler) e.handler(gameObject());
        // A handler that switched the animator off or moved it to another state ends this pass.
        if (state != _state || _entered || !Enabled()) return false;
    }
    return true;
}

}  // namespace Loom
