#pragma once
// Counts the blocks the program allocates between begin and end. The test
// program that links AllocationCounter.cpp has every form of operator new
// replaced by a counting one (malloc-based, as are the matching deletes).

namespace AllocationCounter {

void begin();
// The number of allocations since begin; counting stops.
long end();

}  // namespace AllocationCounter
