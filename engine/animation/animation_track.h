#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/animation/animation_curve.h"
#include "engine/scene/property.h"

namespace Loom {

class GameObject;

// A track bound to one object: writes the track's value at a clip time.
using BoundTrack = std::function<void(float time)>;

// Resolves a property of the track's target object (of its transform, of a component), empty when the
// object has nothing to write into. This is how tracks reach renderer properties (a morph weight, a
// material colour) without the animation module knowing renderer types.
template <class T>
using PropertyBinder = std::function<Property<T>(GameObject& target)>;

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

    // Once the target's life is over the track writes nothing.
    BoundTrack Bind(GameObject& target) const override {
        Property<T> property = _binder ? _binder(target) : Property<T>{};
        if (!property) return {};
        return [this, property = std::move(property)](float time) { property.Write(_curve.Sample(time)); };
    }

private:
    PropertyBinder<T> _binder;
    AnimationCurve<T> _curve;
};

}  // namespace Loom
