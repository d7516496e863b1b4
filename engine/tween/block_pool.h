#pragma once
#include <array>
#include <cstddef>

namespace Loom {

// Memory blocks handed out again once freed, sized in steps of kStep bytes. Tweens come and go every
// frame; their memory (a tween with its shared count, a sequence's item list) comes from here, so that
// once the busiest moment so far has passed, making a tween takes nothing from the heap. Blocks over
// kLargest bytes come from the heap each time. One world's tweens use it, from one thread.
class BlockPool {
public:
    static constexpr std::size_t kStep = 16;
    static constexpr std::size_t kLargest = 1024;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    void* Allocate(std::size_t bytes);
    // `bytes` as given to Allocate.
    void Deallocate(void* block, std::size_t bytes) noexcept;

    // Freed blocks waiting to be handed out again.
    std::size_t FreeBlocks() const;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t Class(std::size_t bytes) { return (bytes + kStep - 1) / kStep; }

    std::array<FreeBlock*, kLargest / kStep + 1> _free{};
};

}  // namespace Loom
