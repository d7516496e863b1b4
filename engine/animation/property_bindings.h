#pragma once
#include "engine/animation/animation_track.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace Loom {

// Binders for the properties every object has, and for setters of components. Each setter holds a handle,
// so a target destroyed while the animator runs is skipped, never written.
class PropertyBindings {
public:
    static PropertyBinder<Vec3> LocalPosition() {
        return [](GameObject& o) -> PropertySetter<Vec3> {
            Ref<Transform> t(o.transform());
            return [t](const Vec3& v) {
                if (t) t->SetLocalPosition(v);
            };
        };
    }
    static PropertyBinder<Vec3> LocalScale() {
        return [](GameObject& o) -> PropertySetter<Vec3> {
            Ref<Transform> t(o.transform());
            return [t](const Vec3& v) {
                if (t) t->SetLocalScale(v);
            };
        };
    }
    static PropertyBinder<Quat> LocalRotation() {
        return [](GameObject& o) -> PropertySetter<Quat> {
            Ref<Transform> t(o.transform());
            return [t](const Quat& q) {
                if (t) t->SetLocalRotation(q);
            };
        };
    }
    // Angles in degrees, mixed per axis, so a key of 360 turns a full circle.
    static PropertyBinder<Vec3> LocalEulerAngles() {
        return [](GameObject& o) -> PropertySetter<Vec3> {
            Ref<Transform> t(o.transform());
            return [t](const Vec3& v) {
                if (t) t->SetLocalEulerAngles(v);
            };
        };
    }
    // The first component C on the target, through one of its setters: Method<float>(&Glow::SetLevel).
    template <class T, class C, class Arg>
    static PropertyBinder<T> Method(void (C::*setter)(Arg)) {
        return [setter](GameObject& o) -> PropertySetter<T> {
            C* c = o.GetComponent<C>();
            if (!c) return {};
            Ref<C> ref(c);
            return [ref, setter](const T& v) {
                if (C* p = ref.Get()) (p->*setter)(v);
            };
        };
    }
};

}  // namespace Loom
