/*
 * Holds the running tweens, steps them each frame and builds the common transform animations. The
 * builders pass a property and a goal to To; those whose path is not a plain blend then replace
 * the mixing function through SetMix. Update marks finished tweens while it walks the list and
 * erases them only after the loop, because callbacks may add tweens meanwhile. A tween later put
 * into a sequence leaves the list the same way, as the sequence drives it from then on.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform_properties.h"

namespace Loom {

void TweenManager::Add(const TweenPtr& tween) {
    _active.push_back(tween);
}

void TweenManager::Update(float delta, float unscaledDelta) {
    // Tweens created by callbacks during this update wait for the next one.
    std::size_t n = _active.size();
    bool dirty = false;
    for (std::size_t i = 0; i < n; ++i) {
        // Points at the tween and not at its slot: a callback that adds tweens can make the vector
        // move its slots.
        Tween* t = _active[i].get();
        // Its sequence sets its position; advancing it here as well would give it two drivers.
        if (t->_nested) {
            dirty = true;
            continue;
        }
        if (t->Advance(t->_unscaled ? unscaledDelta : delta)) dirty = true;
        // A kept tween that nobody holds any more can never be restarted.
        if (t->_complete && !t->_autoKill && _active[i].use_count() == 1) t->_killed = dirty = true;
    }
    if (dirty) std::erase_if(_active, [](const TweenPtr& t) { return t->_killed || t->_nested; });
}

void TweenManager::KillAll() {
    for (auto& t : _active) t->_killed = true;
    _active.clear();
}

std::size_t TweenManager::ActiveCount() const {
    // Killed and nested tweens can stay in the list until the next Update, so its size would count
    // too many.
    return static_cast<std::size_t>(std::count_if(
        _active.begin(), _active.end(), [](const TweenPtr& t) { return !t->_killed && !t->_nested; }));
}

TweenPtr TweenManager::Float(LifePtr target, float from, float to, float duration,
                             Property<float>::Setter set) {
    // The property has no getter to read a start value from, so From must supply it.
    auto t = To(Property<float>(std::move(target), nullptr, std::move(set)), to, duration);
    t->From(from);
    return t;
}

SequencePtr TweenManager::NewSequence() {
    // The pool goes in twice: through the allocator for the sequence object and its shared count,
    // and through the constructor for its item list.
    auto s = std::allocate_shared<Sequence>(PoolAllocator<Sequence>(_memory), _memory);
    Add(s);
    return s;
}

TweenPtr TweenManager::Move(Transform& t, Vec3 to, float d) {
    return To(Properties::Position(t), to, d);
}
TweenPtr TweenManager::MoveX(Transform& t, float to, float d) {
    return To(Properties::PositionAxis(t, 0), to, d);
}
TweenPtr TweenManager::MoveY(Transform& t, float to, float d) {
    return To(Properties::PositionAxis(t, 1), to, d);
}
TweenPtr TweenManager::MoveZ(Transform& t, float to, float d) {
    return To(Properties::PositionAxis(t, 2), to, d);
}
TweenPtr TweenManager::LocalMove(Transform& t, Vec3 to, float d) {
    return To(Properties::LocalPosition(t), to, d);
}
TweenPtr TweenManager::LocalMoveX(Transform& t, float to, float d) {
    return To(Properties::LocalPositionAxis(t, 0), to, d);
}
TweenPtr TweenManager::LocalMoveY(Transform& t, float to, float d) {
    return To(Properties::LocalPositionAxis(t, 1), to, d);
}
TweenPtr TweenManager::LocalMoveZ(Transform& t, float to, float d) {
    return To(Properties::LocalPositionAxis(t, 2), to, d);
}
TweenPtr TweenManager::Scale(Transform& t, Vec3 to, float d) {
    return To(Properties::LocalScale(t), to, d);
}

TweenPtr TweenManager::Rotate(Transform& t, Vec3 eulerTo, float d, RotateMode mode) {
    // Blending the angles as plain numbers keeps whole turns: 720 spins twice. As a quaternion,
    // 720 degrees is the same orientation as 0.
    if (mode == RotateMode::FastBeyond360) return To(Properties::EulerAngles(t), eulerTo, d);
    return To(Properties::Rotation(t), Quat::Euler(eulerTo), d);
}
TweenPtr TweenManager::LocalRotate(Transform& t, Vec3 eulerTo, float d, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360) return To(Properties::LocalEulerAngles(t), eulerTo, d);
    return To(Properties::LocalRotation(t), Quat::Euler(eulerTo), d);
}

TweenPtr TweenManager::RotateAround(Transform& t, Vec3 worldAxis, float degrees, float duration) {
    auto tw = To(Properties::Rotation(t), Quat{}, duration);
    // The goal is ignored. Turning the start rotation by a share of the angle keeps large angles
    // whole: 360 degrees at e 0.25 is a 90 degree turn, where a blend towards the end orientation
    // would not move at all.
    tw->SetMix([worldAxis, degrees](const Quat& from, const Quat&, float e) {
        return Quat::AngleAxis(degrees * e, worldAxis) * from;
    });
    return tw;
}

// Height from 0 to 1 over a row of equal hops. With 2 jumps, t 0.6 is 0.2 into the second hop,
// still rising, at height 0.64.
float JumpArc(float t, int jumps) {
    if (jumps < 1) jumps = 1;
    float u = t * static_cast<float>(jumps);
    float k = std::floor(u);
    // Input of 1 or more stays in the last hop, so an overshooting ease carries on below the
    // landing height and does not start another hop.
    if (k >= static_cast<float>(jumps)) k = static_cast<float>(jumps - 1);
    float f = u - k;
    if (f <= 0.5f) return Evaluate(Ease::OutQuad, f * 2);  // rise
    return 1 - Evaluate(Ease::InQuad, f * 2 - 1);          // fall
}

TweenPtr TweenManager::Jump(Transform& t, Vec3 to, float power, int jumps, float duration) {
    auto tw = To(Properties::Position(t), to, duration);
    tw->SetMix([power, jumps](const Vec3& from, const Vec3& target, float e) {
        Vec3 v = Lerp(from, target, e);
        // Path and arc share e: with 2 jumps, the first top comes a quarter of the way along, at
        // the full power.
        v.y += power * JumpArc(e, jumps);
        return v;
    });
    return tw;
}

float PunchCurve(float t, int swings, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    // A single swing would have only its two end points, both 0, and so no motion.
    if (swings < 2) swings = 2;
    elasticity = Clamp01(elasticity);
    // Turning points: +1, then alternating sides with a linearly decaying amplitude, the far side scaled
    // by the elasticity, and back to 0 at the end. Smoothstep between points keeps the swing soft.
    float u = t * static_cast<float>(swings);
    int i = static_cast<int>(u);
    float f = u - static_cast<float>(i);
    auto point = [swings, elasticity](int k) -> float {
        if (k <= 0) return 0;
        if (k >= swings) return 0;
        // With 4 swings and elasticity 0.5 the points are 0, 1, -0.375, 0.5 and 0.
        float amplitude = static_cast<float>(swings - k + 1) / static_cast<float>(swings);
        return (k % 2 == 1) ? amplitude : -amplitude * elasticity;
    };
    float a = point(i), b = point(i + 1);
    float s = f * f * (3 - 2 * f);
    return a + (b - a) * s;
}

namespace {
TweenPtr Punch(TweenManager& m, Property<Vec3> property, Vec3 strength, float duration, int vibrato,
               float elasticity) {
    // The strength travels in the goal's place and reaches the mix as an offset. The curve is 0 at
    // both ends, so the property finishes where it began.
    auto tw = m.To(std::move(property), strength, duration);
    // vibrato counts swings per second: 10 over 0.5 s makes 5.
    int swings = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    tw->SetMix([swings, elasticity](const Vec3& from, const Vec3& amount, float e) {
        return from + amount * PunchCurve(e, swings, elasticity);
    });
    // PunchCurve already shapes the motion; another ease would squeeze some swings and stretch
    // others.
    tw->SetEase(Ease::Linear);
    return tw;
}
}  // namespace

// Strength is added to the scale, not multiplied: 0.2 on a scale of 1 peaks at 1.2.
TweenPtr TweenManager::PunchScale(Transform& t, Vec3 strength, float duration, int vibrato,
                                  float elasticity) {
    return Punch(*this, Properties::LocalScale(t), strength, duration, vibrato, elasticity);
}

TweenPtr TweenManager::PunchPosition(Transform& t, Vec3 strength, float duration, int vibrato,
                                     float elasticity) {
    return Punch(*this, Properties::LocalPosition(t), strength, duration, vibrato, elasticity);
}

}  // namespace Loom
