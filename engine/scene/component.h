#pragma once
#include <memory>
#include <type_traits>

#include "engine/loop/routine.h"
#include "engine/scene/object.h"

namespace Loom {

class GameObject;
class Transform;
class World;
class Collider;
class CloneMap;

// Which frame steps a component type overrides; the scene only calls those.
enum StepMask : unsigned { kStepNone = 0, kStepUpdate = 1, kStepLateUpdate = 2 };

// Behaviour attached to a scene object. The creation step runs once, when the object is first active in a
// live scene; the first frame step comes the frame after the component was created.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), _enabled(o._enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    World& world() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, created and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Timed routines hosted by this component; they die with it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Steps, called by the scene.
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Templates: a copy of this component for a cloned object, and the fix-up of handles that point into
    // the template so that they point into the copy.
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void Remap(const CloneMap&) {}
    // A pool hands this copy out again (ObjectPool): back to the state of `original`, the template's
    // component it was copied from, always of this same type. Components whose state changes in play
    // restore it here, keeping handles into their own object tree; the pool restores the enabled flag.
    virtual void ResetFrom(const Component& original) { (void)original; }
    // A pool made this copy ahead of use (ObjectPool::Reserve): do now the work of the first steps that
    // allocates, so that handing the copy out later allocates nothing.
    virtual void Prepare() {}
    virtual unsigned Steps() const { return kStepNone; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _enabledNotified = false;  // OnEnable ran and OnDisable has not
    bool _destroyQueued = false;
};

// Base for concrete components: copying and step detection come from the derived type.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    unsigned Steps() const override {
        unsigned s = kStepNone;
        if constexpr (!std::is_same_v<decltype(&Derived::OnUpdate), void (Component::*)()>) s |= kStepUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::OnLateUpdate), void (Component::*)()>)
            s |= kStepLateUpdate;
        return s;
    }
};

}  // namespace Loom
