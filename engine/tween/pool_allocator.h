#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "engine/tween/block_pool.h"

namespace Loom {

// A standard allocator over a shared BlockPool, for std::allocate_shared and containers. Every copy
// (the one a shared count keeps, the one a vector keeps) holds the pool, so the pool outlives whatever
// was made from it. Without a pool it is the plain heap.
template <class T>
class PoolAllocator {
public:
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "pool blocks have the heap's alignment");

    PoolAllocator() noexcept = default;
    explicit PoolAllocator(std::shared_ptr<BlockPool> pool) noexcept : _pool(std::move(pool)) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& o) noexcept : _pool(o.Pool()) {}

    T* allocate(std::size_t n) {
        std::size_t bytes = n * sizeof(T);
        return static_cast<T*>(_pool ? _pool->Allocate(bytes) : ::operator new(bytes));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (_pool)
            _pool->Deallocate(p, n * sizeof(T));
        else
            ::operator delete(p);
    }

    const std::shared_ptr<BlockPool>& Pool() const noexcept { return _pool; }
    template <class U>
    bool operator==(const PoolAllocator<U>& o) const noexcept {
        return _pool == o.Pool();
    }

private:
    std::shared_ptr<BlockPool> _pool;
};

}  // namespace Loom
