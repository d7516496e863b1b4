#pragma once
// Multicast events. A raise calls the handler list as it stood when the raise began, so handlers may
// subscribe or unsubscribe anyone (themselves included) while it runs.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/life.h"

namespace Loom {

// Identifies a callable subscription so that it can be removed again.
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Subscriptions belong to one object: a copy (an object cloned from a template) starts empty.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    // Member handler. Subscribing the same pair twice adds it twice, as unsubscribing removes one.
    template <class T>
    void Subscribe(T* object, void (T::*method)(Args...)) {
        Entry e = MemberEntry(object, method);
        std::weak_ptr<LifeState> life;
        if constexpr (HasLife<T>) life = object->Life();
        bool guarded = HasLife<T>;
        e.call = [object, method, life, guarded](Args... args) {
            if (guarded) {
                auto alive = life.lock();
                if (!alive || !alive->alive) return;  // the listener is gone; never call into freed memory
            }
            (object->*method)(args...);
        };
        Modify([&](std::vector<Entry>& v) { v.push_back(std::move(e)); });
    }

    template <class T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) {
        Entry key = MemberEntry(object, method);
        RemoveLast(
            [&](const Entry& e) { return e.token == 0 && e.object == key.object && SameMethod(e, key); });
    }

    EventToken Subscribe(Handler handler) {
        Entry e;
        e.token = ++_nextToken;
        e.call = std::move(handler);
        EventToken t{e.token};
        Modify([&](std::vector<Entry>& v) { v.push_back(std::move(e)); });
        return t;
    }

    void Unsubscribe(EventToken token) {
        if (!token) return;
        RemoveLast([&](const Entry& e) { return e.token == token.id; });
    }

    bool HasListeners() const { return _entries && !_entries->empty(); }
    std::size_t ListenerCount() const { return _entries ? _entries->size() : 0; }
    void Clear() { _entries.reset(); }

    void Raise(Args... args) const {
        if (!HasListeners()) return;
        std::shared_ptr<const std::vector<Entry>> snapshot = _entries;
        for (const Entry& e : *snapshot) e.call(args...);
    }

private:
    struct Entry {
        std::function<void(Args...)> call;
        const void* object = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        std::uint64_t token = 0;
    };

    template <class T>
    static constexpr bool HasLife = requires(T* t) {
        t->Life();
    };

    template <class T, class M>
    static Entry MemberEntry(T* object, M method) {
        static_assert(sizeof(M) <= sizeof(Entry::method), "member pointer larger than expected");
        Entry e;
        e.object = object;
        std::memcpy(e.method, &method, sizeof(M));
        return e;
    }
    static bool SameMethod(const Entry& a, const Entry& b) {
        return std::memcmp(a.method, b.method, sizeof(a.method)) == 0;
    }

    // Copy on write: a raise in progress keeps iterating the list it started with. With no raise holding
    // the list it is changed in place, and the last listener leaving drops it, so subscribing and leaving
    // (a bead's melt handler leaving as it is called) allocate nothing once the list has its room.
    template <class F>
    void Modify(F&& f) {
        if (_entries && _entries.use_count() == 1) {
            f(*_entries);
            return;
        }
        auto next = _entries ? std::make_shared<std::vector<Entry>>(*_entries)
                             : std::make_shared<std::vector<Entry>>();
        f(*next);
        _entries = std::move(next);
    }
    template <class Pred>
    void RemoveLast(Pred&& match) {
        if (!_entries) return;
        for (std::size_t i = _entries->size(); i-- > 0;) {
            if (match((*_entries)[i])) {
                if (_entries->size() == 1) {
                    _entries.reset();
                    return;
                }
                Modify([&](std::vector<Entry>& v) { v.erase(v.begin() + static_cast<std::ptrdiff_t>(i)); });
                return;
            }
        }
    }

    std::shared_ptr<std::vector<Entry>> _entries;
    std::uint64_t _nextToken = 0;
};

}  // namespace Loom
