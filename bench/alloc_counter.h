#pragma once
#include <cstddef>

namespace PegloomBench {

// Heap allocations made by this process so far (counted by the bench binary's operator new).
std::size_t AllocationCount();
// Those made by the calling thread alone: a frame's own, without what a worker (the profile's writer)
// does meanwhile.
std::size_t ThreadAllocationCount();

}  // namespace PegloomBench
