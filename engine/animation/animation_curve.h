#pragma once
#include <algorithm>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/tween/value_tween.h"

namespace Loom {

// Keyed values over time. The ease of a key shapes the stretch from it to the next key; before the first
// key and after the last the curve holds their values.
template <class T>
class AnimationCurve {
public:
    struct Key {
        float time;
        T value;
        Ease ease;
    };

    AnimationCurve& Add(float time, T value, Ease ease = Ease::Linear) {
        Key k{time, std::move(value), ease};
        auto at = std::upper_bound(_keys.begin(), _keys.end(), time,
                                   [](float t, const Key& e) { return t < e.time; });
        _keys.insert(at, std::move(k));
        return *this;
    }

    bool Empty() const { return _keys.empty(); }
    float Length() const { return _keys.empty() ? 0 : _keys.back().time; }
    const std::vector<Key>& Keys() const { return _keys; }

    T Sample(float time) const {
        if (_keys.empty()) return T{};
        if (time <= _keys.front().time) return _keys.front().value;
        if (time >= _keys.back().time) return _keys.back().value;
        auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const Key& e) { return t < e.time; });
        const Key& b = *next;
        const Key& a = *(next - 1);
        float span = b.time - a.time;
        float f = span > 0 ? (time - a.time) / span : 1;
        return MixValues(a.value, b.value, Evaluate(a.ease, f));
    }

private:
    std::vector<Key> _keys;
};

}  // namespace Loom
