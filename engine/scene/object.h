#pragma once
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/life.h"

namespace Loom {

// Base of everything a handle can point at: scene objects and components.
class Object {
public:
    Object() : _life(std::make_shared<LifeState>()) {}
    // A copy is a new object with a life of its own.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { _life->alive = false; }

    const LifePtr& Life() const { return _life; }

private:
    LifePtr _life;
};

// A handle that reads empty once its object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _ptr(p), _life(p ? p->Life() : nullptr) {}
    Ref(T& r) : Ref(&r) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
        : _ptr(o.Get()), _life(o.Get() ? o.Get()->Life() : nullptr) {}

    T* Get() const { return IsAlive(_life) ? _ptr : nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "use of an empty handle");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // The object pointed at even when dead, for remapping template references; never dereference it.
    T* Raw() const { return _ptr; }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

private:
    T* _ptr = nullptr;
    LifePtr _life;
};

}  // namespace Loom
