#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace Loom::Nrbf {

// Hands out runs of T that never move, from blocks that grow geometrically: a graph allocates its
// nodes and values here instead of once per object.
template <class T>
class Arena {
public:
    Arena() = default;
    Arena(Arena&&) noexcept = default;
    Arena& operator=(Arena&&) noexcept = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // `n` default-constructed items in one run.
    std::span<T> Allocate(std::size_t n) {
        if (n == 0) return {};
        if (_blocks.empty() || _left < n) Grow(n);
        T* p = _next;
        _next += n;
        _left -= n;
        return {p, n};
    }
    T& One() { return Allocate(1)[0]; }
    std::size_t Count() const { return _count; }

private:
    void Grow(std::size_t n) {
        _blockSize = std::min<std::size_t>(_blockSize * 2, kMaxBlock);
        std::size_t size = std::max(n, _blockSize);
        _blocks.push_back(std::make_unique<T[]>(size));
        _next = _blocks.back().get();
        _left = size;
        _count += size;
    }

    static constexpr std::size_t kMaxBlock = 8192;
    std::vector<std::unique_ptr<T[]>> _blocks;
    T* _next = nullptr;
    std::size_t _left = 0;
    std::size_t _blockSize = 16;
    std::size_t _count = 0;  // items in all blocks
};

}  // namespace Loom::Nrbf
