// The hero's frame allocates nothing once a state has settled: standing,
// running, jumping, charging a throw, looking, dying, a launcher shot.
// (Frames that play a sound are left out: the test's sound recorder keeps
// a list of the calls it sees.)
// Counted by replacing the program's operator new.

#include <cstdlib>
#include <new>

#include "Base/App/SpecialKey.h"
#include "tests/Code/Krel/PlayerFixture.h"

namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

namespace {

void* countedAllocation(std::size_t size) noexcept {
    if (g_counting) {
        ++g_allocations;
    }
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

namespace {

class PlayerAllocations : public PlayerFixture {
protected:
    // Allocations made by `frames` frames of 17 ms.
    long countFrames(int frames) {
        g_allocations = 0;
        g_counting = true;
        for (int i = 0; i < frames; ++i) {
            step(17);
        }
        g_counting = false;
        return g_allocations;
    }
};

}  // namespace

TEST_F(PlayerAllocations, settledStatesAllocateNothing) {
    Player& p = player();
    EXPECT_EQ(countFrames(300), 0) << "standing";

    p.onKeyDown(SK_RIGHT);
    step(17);
    EXPECT_EQ(countFrames(300), 0) << "running";

    p.onKeyDown(SK_CTRL);
    p.startJump();
    EXPECT_EQ(countFrames(100), 0) << "running into a jump";
    p.onKeyUp(SK_RIGHT);
    EXPECT_EQ(countFrames(100), 0) << "jumping";
    p.land();
    p.setVerticalSpeed(0.0);

    p.onKeyDown(SK_UP);
    EXPECT_EQ(countFrames(100), 0) << "looking up";
    p.onKeyUp(SK_UP);

    p.onCharDown(' ');
    EXPECT_EQ(countFrames(100), 0) << "charging";
    p.onKeyDown(SK_TAB);

    // The shot's first frame plays its sound (which the test's recorder
    // notes down); the frames after it are counted.
    p.setArmed(true);
    p.onCharDown(' ');
    step(17);
    EXPECT_EQ(countFrames(60), 0) << "launcher shot";

    p.die();
    EXPECT_EQ(countFrames(100), 0) << "dying";
}
