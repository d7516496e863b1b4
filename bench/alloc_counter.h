#pragma once
#include <cstddef>

namespace PegloomBench {

// Heap allocations made by this process so far (counted by the bench binary's operator new).
std::size_t AllocationCount();

}  // namespace PegloomBench
