#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Loom {

// What a tween or a sequence calls when it gets somewhere. Captures of up to kInline bytes (three handles,
// or a handle and a few pointers) are kept in place, so that setting a callback does not allocate the way
// a std::function holding a handle does; bigger ones go to the heap. Move-only: a tween is never copied.
class TweenCallback {
public:
    static constexpr std::size_t kInline = 64;

    TweenCallback() = default;
    TweenCallback(std::nullptr_t) {}
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, TweenCallback> && std::is_invocable_v<D&>>>
    TweenCallback(F&& f) {
        // An empty std::function or a null function pointer stays an empty callback, as it would as a
        // std::function.
        if constexpr (std::is_constructible_v<bool, const D&>)
            if (!static_cast<bool>(f)) return;
        if constexpr (Fits<D>()) {
            ::new (static_cast<void*>(_storage)) D(std::forward<F>(f));
            _ops = &InlineOps<D>;
        } else {
            *reinterpret_cast<D**>(_storage) = new D(std::forward<F>(f));
            _ops = &HeapOps<D>;
        }
    }
    TweenCallback(TweenCallback&& o) noexcept { Take(o); }
    TweenCallback& operator=(TweenCallback&& o) noexcept {
        if (this != &o) {
            Reset();
            Take(o);
        }
        return *this;
    }
    TweenCallback(const TweenCallback&) = delete;
    TweenCallback& operator=(const TweenCallback&) = delete;
    ~TweenCallback() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    void operator()() { _ops->call(_storage); }
    void Reset() noexcept {
        if (!_ops) return;
        _ops->destroy(_storage);
        _ops = nullptr;
    }

private:
    struct Ops {
        void (*call)(void* storage);
        void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
        void (*destroy)(void* storage) noexcept;
    };

    template <class D>
    static constexpr bool Fits() {
        return sizeof(D) <= kInline && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }
    template <class D>
    static D& Inline(void* storage) {
        return *std::launder(reinterpret_cast<D*>(storage));
    }
    template <class D>
    static D*& Heap(void* storage) {
        return *reinterpret_cast<D**>(storage);
    }

    template <class D>
    static constexpr Ops InlineOps{[](void* s) { Inline<D>(s)(); },
                                   [](void* from, void* to) noexcept {
                                       ::new (to) D(std::move(Inline<D>(from)));
                                       Inline<D>(from).~D();
                                   },
                                   [](void* s) noexcept { Inline<D>(s).~D(); }};
    template <class D>
    static constexpr Ops HeapOps{[](void* s) { (*Heap<D>(s))(); },
                                 [](void* from, void* to) noexcept { Heap<D>(to) = Heap<D>(from); },
                                 [](void* s) noexcept { delete Heap<D>(s); }};

    void Take(TweenCallback& o) noexcept {
        if (!o._ops) return;
        o._ops->move(o._storage, _storage);
        _ops = o._ops;
        o._ops = nullptr;
    }

    alignas(std::max_align_t) unsigned char _storage[kInline];
    const Ops* _ops = nullptr;
};

}  // namespace Loom
