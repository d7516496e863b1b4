#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"

namespace Loom {

void TweenManager::Add(const TweenPtr& tween) {
    _active.push_back(tween);
}

void TweenManager::Update(float delta, float unscaledDelta) {
    // Tweens created by callbacks during this update wait for the next one.
    std::size_t n = _active.size();
    bool dirty = false;
    for (std::size_t i = 0; i < n; ++i) {
        Tween* t = _active[i].get();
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
    return static_cast<std::size_t>(std::count_if(
        _active.begin(), _active.end(), [](const TweenPtr& t) { return !t->_killed && !t->_nested; }));
}

TweenPtr TweenManager::Float(LifePtr target, float from, float to, float duration,
                             std::function<void(float)> set) {
    auto t = To<float>(
        std::move(target), nullptr, [set = std::move(set)](const float& v) { set(v); }, to, duration);
    t->From(from);
    return t;
}

SequencePtr TweenManager::NewSequence() {
    auto s = std::make_shared<Sequence>();
    Add(s);
    return s;
}

TweenPtr TweenManager::Move(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return To<Vec3>(
        t.Life(), [p] { return p->Position(); }, [p](const Vec3& v) { p->SetPosition(v); }, to, duration);
}

TweenPtr TweenManager::LocalMove(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return To<Vec3>(
        t.Life(), [p] { return p->LocalPosition(); }, [p](const Vec3& v) { p->SetLocalPosition(v); }, to,
        duration);
}

namespace {
template <int Axis>
TweenPtr WorldAxis(TweenManager& m, Transform& t, float to, float duration) {
    Transform* p = &t;
    return m.To<float>(
        t.Life(), [p] { return p->Position()[Axis]; },
        [p](const float& v) {
            Vec3 pos = p->Position();
            pos[Axis] = v;
            p->SetPosition(pos);
        },
        to, duration);
}
template <int Axis>
TweenPtr LocalAxis(TweenManager& m, Transform& t, float to, float duration) {
    Transform* p = &t;
    return m.To<float>(
        t.Life(), [p] { return p->LocalPosition()[Axis]; },
        [p](const float& v) {
            Vec3 pos = p->LocalPosition();
            pos[Axis] = v;
            p->SetLocalPosition(pos);
        },
        to, duration);
}
}  // namespace

TweenPtr TweenManager::MoveX(Transform& t, float to, float d) {
    return WorldAxis<0>(*this, t, to, d);
}
TweenPtr TweenManager::MoveY(Transform& t, float to, float d) {
    return WorldAxis<1>(*this, t, to, d);
}
TweenPtr TweenManager::MoveZ(Transform& t, float to, float d) {
    return WorldAxis<2>(*this, t, to, d);
}
TweenPtr TweenManager::LocalMoveX(Transform& t, float to, float d) {
    return LocalAxis<0>(*this, t, to, d);
}
TweenPtr TweenManager::LocalMoveY(Transform& t, float to, float d) {
    return LocalAxis<1>(*this, t, to, d);
}
TweenPtr TweenManager::LocalMoveZ(Transform& t, float to, float d) {
    return LocalAxis<2>(*this, t, to, d);
}

TweenPtr TweenManager::Rotate(Transform& t, Vec3 eulerTo, float duration, RotateMode mode) {
    Transform* p = &t;
    if (mode == RotateMode::FastBeyond360)
        return To<Vec3>(
            t.Life(), [p] { return p->EulerAngles(); }, [p](const Vec3& v) { p->SetEulerAngles(v); }, eulerTo,
            duration);
    return To<Quat>(
        t.Life(), [p] { return p->Rotation(); }, [p](const Quat& q) { p->SetRotation(q); },
        Quat::Euler(eulerTo), duration);
}

TweenPtr TweenManager::LocalRotate(Transform& t, Vec3 eulerTo, float duration, RotateMode mode) {
    Transform* p = &t;
    if (mode == RotateMode::FastBeyond360)
        return To<Vec3>(
            t.Life(), [p] { return p->LocalEulerAngles(); },
            [p](const Vec3& v) { p->SetLocalEulerAngles(v); }, eulerTo, duration);
    return To<Quat>(
        t.Life(), [p] { return p->LocalRotation(); }, [p](const Quat& q) { p->SetLocalRotation(q); },
        Quat::Euler(eulerTo), duration);
}

TweenPtr TweenManager::RotateAround(Transform& t, Vec3 worldAxis, float degrees, float duration) {
    Transform* p = &t;
    auto tw = To<Quat>(
        t.Life(), [p] { return p->Rotation(); }, [p](const Quat& q) { p->SetRotation(q); }, Quat{}, duration);
    tw->SetMix([worldAxis, degrees](const Quat& from, const Quat&, float e) {
        return Quat::AngleAxis(degrees * e, worldAxis) * from;
    });
    return tw;
}

TweenPtr TweenManager::Scale(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return To<Vec3>(
        t.Life(), [p] { return p->LocalScale(); }, [p](const Vec3& v) { p->SetLocalScale(v); }, to, duration);
}

float JumpArc(float t, int jumps) {
    if (jumps < 1) jumps = 1;
    float u = t * static_cast<float>(jumps);
    float k = std::floor(u);
    if (k >= static_cast<float>(jumps)) k = static_cast<float>(jumps - 1);
    float f = u - k;
    if (f <= 0.5f) return Evaluate(Ease::OutQuad, f * 2);  // rise
    return 1 - Evaluate(Ease::InQuad, f * 2 - 1);          // fall
}

TweenPtr TweenManager::Jump(Transform& t, Vec3 to, float power, int jumps, float duration) {
    Transform* p = &t;
    auto tw = To<Vec3>(
        t.Life(), [p] { return p->Position(); }, [p](const Vec3& v) { p->SetPosition(v); }, to, duration);
    tw->SetMix([power, jumps](const Vec3& from, const Vec3& target, float e) {
        Vec3 v = Lerp(from, target, e);
        v.y += power * JumpArc(e, jumps);
        return v;
    });
    return tw;
}

float PunchCurve(float t, int swings, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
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
        float amplitude = static_cast<float>(swings - k + 1) / static_cast<float>(swings);
        return (k % 2 == 1) ? amplitude : -amplitude * elasticity;
    };
    float a = point(i), b = point(i + 1);
    float s = f * f * (3 - 2 * f);
    return a + (b - a) * s;
}

namespace {
TweenPtr Punch(TweenManager& m, Transform& t, Vec3 strength, float duration, int vibrato, float elasticity,
               bool scale) {
    Transform* p = &t;
    auto get = scale ? std::function<Vec3()>([p] { return p->LocalScale(); })
                     : std::function<Vec3()>([p] { return p->LocalPosition(); });
    auto set = scale ? std::function<void(const Vec3&)>([p](const Vec3& v) { p->SetLocalScale(v); })
                     : std::function<void(const Vec3&)>([p](const Vec3& v) { p->SetLocalPosition(v); });
    auto tw = m.To<Vec3>(t.Life(), std::move(get), std::move(set), strength, duration);
    int swings = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    tw->SetMix([swings, elasticity](const Vec3& from, const Vec3& amount, float e) {
        return from + amount * PunchCurve(e, swings, elasticity);
    });
    tw->SetEase(Ease::Linear);
    return tw;
}
}  // namespace

TweenPtr TweenManager::PunchScale(Transform& t, Vec3 strength, float duration, int vibrato,
                                  float elasticity) {
    return Punch(*this, t, strength, duration, vibrato, elasticity, true);
}

TweenPtr TweenManager::PunchPosition(Transform& t, Vec3 strength, float duration, int vibrato,
                                     float elasticity) {
    return Punch(*this, t, strength, duration, vibrato, elasticity, false);
}

}  // namespace Loom
