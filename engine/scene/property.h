#pragma once
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/life.h"

namespace Loom {

// A value of some target, read and written through accessors, that tweens and animation tracks drive.
// Once the target's life is over the property is neither read nor written, so a holder never touches a
// destroyed object. Without a life it belongs to nobody and never goes quiet (a number a tween hands to
// a callback).
template <class T>
class Property {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    Property() = default;
    Property(LifePtr life, Getter get, Setter set)
        : _life(std::move(life)), _owned(_life != nullptr), _get(std::move(get)), _set(std::move(set)) {}

    // False when there is nothing to write into (a binder found no such component on its object).
    explicit operator bool() const { return static_cast<bool>(_set); }
    bool Alive() const { return !_owned || IsAlive(_life); }

    // False, leaving `out` as it was, when the target is gone or the property cannot be read.
    bool Read(T& out) const {
        if (!_get || !Alive()) return false;
        out = _get();
        return true;
    }
    void Write(const T& value) const {
        if (_set && Alive()) _set(value);
    }

private:
    LifePtr _life;
    bool _owned = false;
    Getter _get;
    Setter _set;
};

// A property over a getter and a setter of an object with a life:
// MemberProperty<&Transform::LocalScale, &Transform::SetLocalScale>(transform).
// The accessors capture one pointer, so building one does not allocate.
template <auto Get, auto Set, class C>
auto MemberProperty(C& object) {
    using T = std::remove_cvref_t<decltype((object.*Get)())>;
    C* p = &object;
    return Property<T>(
        object.Life(), [p] { return (p->*Get)(); }, [p](const T& v) { (p->*Set)(v); });
}

}  // namespace Loom
