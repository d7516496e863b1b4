#pragma once
#include <functional>
#include <utility>

#include "engine/core/math.h"
#include "engine/scene/property.h"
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

// A property from its value at the first start (or a given start) to an end value; it stops when the
// property's target dies. A custom mix turns (start, end, eased fraction) into the value for jumps,
// punches and turns.
template <class T>
class ValueTween : public Tween {
public:
    using Mix = std::function<T(const T& from, const T& to, float eased)>;

    ValueTween(Property<T> property, T to, float duration)
        : Tween(duration, Ease::OutQuad), _property(std::move(property)), _to(std::move(to)) {}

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
        if (!_hasFrom) _property.Read(_from);
    }
    void Render(double loopTime, int loop) override {
        float e = EasedFraction(loopTime, loop);
        _property.Write(_mix ? _mix(_from, _to, e) : MixValues(_from, _to, e));
    }
    void RewindValues() override { Render(0, 0); }
    bool TargetAlive() const override { return _property.Alive(); }

private:
    Property<T> _property;
    Mix _mix;
    T _from{};
    T _to;
    bool _hasFrom = false;
};

}  // namespace Loom
