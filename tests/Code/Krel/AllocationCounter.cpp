/*
 * Routes the global operator new and delete forms below through malloc and free, adding to a
 * shared count while a flag is set. begin clears the count before it raises the flag, and end
 * lowers the flag before it reads the count, so each measurement starts from zero.
 */
#include "tests/Code/Krel/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

bool g_counting = false;
long g_allocations = 0;

void* countedAllocation(std::size_t size) noexcept {
    if (g_counting) {
        ++g_allocations;
    }
    // malloc(0) may return null, which the throwing form would take for a failure, so an empty
    // request becomes one byte. The count was raised before this, so a failed request counts too.
    return std::malloc(size == 0 ? 1 : size);
}

void* countedAllocationOrThrow(std::size_t size) {
    void* block = countedAllocation(size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

}  // namespace

void AllocationCounter::begin() {
    g_allocations = 0;
    g_counting = true;
}

long AllocationCounter::end() {
    g_counting = false;
    return g_allocations;
}

// Every unaligned form, so that each block goes back the way it came.
void* operator new(std::size_t size) {
    return countedAllocationOrThrow(size);
}
void* operator new[](std::size_t size) {
    return countedAllocationOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
