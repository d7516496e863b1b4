#pragma once
#include "engine/animation/animation_track.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform_properties.h"

namespace Loom {

// Binders for the properties every object has, and for setters of components. A target destroyed while
// the animator runs is skipped, never written.
class PropertyBindings {
public:
    static PropertyBinder<Vec3> LocalPosition() { return OfTransform(&Properties::LocalPosition); }
    static PropertyBinder<Vec3> LocalScale() { return OfTransform(&Properties::LocalScale); }
    static PropertyBinder<Quat> LocalRotation() { return OfTransform(&Properties::LocalRotation); }
    // Angles in degrees, mixed per axis, so a key of 360 turns a full circle.
    static PropertyBinder<Vec3> LocalEulerAngles() { return OfTransform(&Properties::LocalEulerAngles); }
    // Any property of the target's transform: OfTransform(&Properties::Position).
    template <class T>
    static PropertyBinder<T> OfTransform(Property<T> (*property)(Transform&)) {
        return [property](GameObject& o) { return property(o.transform()); };
    }
    // The first component C on the target, through one of its setters: Method<float>(&Glow::SetLevel).
    template <class T, class C, class Arg>
    static PropertyBinder<T> Method(void (C::*setter)(Arg)) {
        return [setter](GameObject& o) -> Property<T> {
            C* c = o.GetComponent<C>();
            if (!c) return {};
            return {c->Life(), nullptr, [c, setter](const T& v) { (c->*setter)(v); }};
        };
    }
};

}  // namespace Loom
