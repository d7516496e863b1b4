#pragma once
#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace Loom::Nrbf {

// Hands out runs of T that never move, from blocks that grow geometrically: a graph allocates its
// nodes and values here instead of once per object. Only what is handed out is constructed, so a
// large block costs no more than the part of it in use.
template <class T>
class Arena {
public:
    Arena() = default;
    Arena(Arena&& o) noexcept { Take(o); }
    Arena& operator=(Arena&& o) noexcept {
        if (this != &o) {
            Release();
            Take(o);
        }
        return *this;
    }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena() { Release(); }

    // `n` default-constructed items in one run.
    std::span<T> Allocate(std::size_t n) {
        if (n == 0) return {};
        while (_current < _blocks.size() && _blocks[_current].capacity - _blocks[_current].used < n)
            ++_current;
        if (_current == _blocks.size()) Grow(n);
        Block& b = _blocks[_current];
        T* p = b.items + b.used;
        std::uninitialized_value_construct_n(p, n);
        b.used += n;
        return {p, n};
    }
    T& One() { return Allocate(1)[0]; }
    // Destroys every item but keeps the blocks, so that refilling touches no fresh memory.
    void Clear() {
        for (Block& b : _blocks) {
            std::destroy_n(b.items, b.used);
            b.used = 0;
        }
        _current = 0;
    }
    template <class F>
    void ForEach(F&& f) {
        for (Block& b : _blocks)
            for (std::size_t i = 0; i < b.used; ++i) f(b.items[i]);
    }

private:
    struct Block {
        T* items;
        std::size_t used;
        std::size_t capacity;
    };
    void Grow(std::size_t n) {
        _blockSize = std::min<std::size_t>(_blockSize * 2, kMaxBlock);
        std::size_t capacity = std::max(n, _blockSize);
        if (capacity > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
        _blocks.reserve(_blocks.size() + 1);
        auto* items = static_cast<T*>(::operator new (capacity * sizeof(T), std::align_val_t{alignof(T)}));
        _blocks.push_back({items, 0, capacity});
        _current = _blocks.size() - 1;
    }
    void Take(Arena& o) {
        _blocks = std::move(o._blocks);
        _blockSize = o._blockSize;
        _current = o._current;
        o._blocks.clear();
        o._current = 0;
    }
    void Release() {
        for (Block& b : _blocks) {
            std::destroy_n(b.items, b.used);
            ::operator delete (b.items, std::align_val_t{alignof(T)});
        }
        _blocks.clear();
        _current = 0;
    }

    static constexpr std::size_t kMaxBlock = 8192;
    std::vector<Block> _blocks;
    std::size_t _current = 0;  // the block being filled; those before it are full
    std::size_t _blockSize = 16;
};

}  // namespace Loom::Nrbf
