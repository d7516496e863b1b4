#pragma once
#include <functional>
#include <utility>

#include "engine/core/life.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace Loom {

template <class T>
inline T MixValues(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
template <>
inline Quat MixValues<Quat>(const Quat& a, const Quat& b, float t) {
    return Slerp(a, b, t);
}
template <>
inline Color MixValues<Color>(const Color& a, const Color& b, float t) {
    return Lerp(a, b, t);
}

// A value read and written through accessors, from its value at the first start (or a given start) to an
// end value. A custom mix turns (start, end, eased fraction) into the value for jumps, punches and turns.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Mix = std::function<T(const T& from, const T& to, float eased)>;

    ValueTween(LifePtr target, Getter get, Setter set, T to, float duration)
        : Tween(duration, Ease::OutQuad),
          _target(std::move(target)),
          _hasTarget(_target != nullptr),
          _get(std::move(get)),
          _set(std::move(set)),
          _to(std::move(to)) {}

    ValueTween& From(T from) {
        _from = std::move(from);
        _hasFrom = true;
        return *this;
    }
    ValueTween& SetMix(Mix mix) {
        _mix = std::move(mix);
        return *this;
    }
    const T& StartValue() const { return _from; }
    const T& EndValue() const { return _to; }

protected:
    void Begin() override {
        if (!_hasFrom && _get) _from = _get();
    }
    void Render(double loopTime, int loop) override {
        if (!TargetAlive()) return;
        float e = EasedFraction(loopTime, loop);
        _set(_mix ? _mix(_from, _to, e) : MixValues(_from, _to, e));
    }
    void RewindValues() override { Render(0, 0); }
    bool TargetAlive() const override { return !_hasTarget || IsAlive(_target); }

private:
    LifePtr _target;
    bool _hasTarget;
    Getter _get;
    Setter _set;
    Mix _mix;
    T _from{};
    T _to;
    bool _hasFrom = false;
};

}  // namespace Loom
