#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/animation/animation_curve.h"

namespace Loom {

class GameObject;

// A track bound to one object: writes the track's value at a clip time.
using BoundTrack = std::function<void(float time)>;

// Writes a value into something on an object (a transform, a component's property). Empty when the object
// has nothing to write into.
template <class T>
using PropertySetter = std::function<void(const T&)>;
// Resolves a setter on the track's target object. This is how tracks reach renderer properties (a morph
// weight, a material colour) without the animation module knowing renderer types.
template <class T>
using PropertyBinder = std::function<PropertySetter<T>(GameObject& target)>;

class AnimationTrackBase {
public:
    explicit AnimationTrackBase(std::string path) : _path(std::move(path)) {}
    virtual ~AnimationTrackBase() = default;
    // Path of the target below the animator's object ("" for the object itself, "a/b" for a grandchild).
    const std::string& Path() const { return _path; }
    virtual float Length() const = 0;
    // Empty when the target or its property is missing.
    virtual BoundTrack Bind(GameObject& target) const = 0;

private:
    std::string _path;
};

template <class T>
class AnimationTrack : public AnimationTrackBase {
public:
    AnimationTrack(std::string path, PropertyBinder<T> binder)
        : AnimationTrackBase(std::move(path)), _binder(std::move(binder)) {}

    AnimationTrack& Key(float time, T value, Ease ease = Ease::Linear) {
        _curve.Add(time, std::move(value), ease);
        return *this;
    }
    const AnimationCurve<T>& Curve() const { return _curve; }
    float Length() const override { return _curve.Length(); }

    BoundTrack Bind(GameObject& target) const override {
        PropertySetter<T> set = _binder ? _binder(target) : PropertySetter<T>{};
        if (!set) return {};
        return [this, set = std::move(set)](float time) { set(_curve.Sample(time)); };
    }

private:
    PropertyBinder<T> _binder;
    AnimationCurve<T> _curve;
};

}  // namespace Loom
