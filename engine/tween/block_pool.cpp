/*
 * Keeps one linked list of freed blocks per size class, with the link stored inside the freed
 * block itself. Deallocate finds the list from the byte count alone, so a wrong count would file a
 * block under the wrong size.
 */
#include "engine/tween/block_pool.h"

#include <new>

namespace Loom {

BlockPool::~BlockPool() {
    for (FreeBlock*& head : _free)
        while (FreeBlock* block = head) {
            head = block->next;
            ::operator delete(block);
        }
}

void* BlockPool::Allocate(std::size_t bytes) {
    std::size_t c = Class(bytes);
    // 1024 bytes is class 64, the last list; 1025 is class 65 and goes to the heap.
    if (c >= _free.size()) return ::operator new(bytes);
    if (FreeBlock* block = _free[c]) {
        _free[c] = block->next;
        return block;
    }
    // The whole step, so that every block of a class can take any request of that class.
    return ::operator new(c* kStep);
}

void BlockPool::Deallocate(void* block, std::size_t bytes) noexcept {
    std::size_t c = Class(bytes);
    if (c >= _free.size()) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = _free[c];
    _free[c] = freed;
}

std::size_t BlockPool::FreeBlocks() const {
    std::size_t n = 0;
    for (const FreeBlock* head : _free)
        for (const FreeBlock* block = head; block; block = block->next) ++n;
    return n;
}

}  // namespace Loom
