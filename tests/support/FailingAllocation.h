#pragma once
// Memory that runs out on cue: the test executable's operator new fails the
// Nth allocation after arming (once), as the host would under a memory cap
// at that point, calling the new-handler as a refusal of the heap does. Off
// unless armed; every thread counts. A test executable that uses it adds
// FailingAllocation.cpp to its sources.

#include <cstddef>

namespace cadhost::test {

// The nth allocation from now on throws std::bad_alloc (n >= 1); 0 disarms.
void failAllocation(std::size_t n);
// Every allocation larger than `bytes` throws std::bad_alloc from now on,
// as under a memory cap that a large block passes but small ones do not
// (0: none); allocationFailed() tells whether one did.
void failAllocationsOver(std::size_t bytes);
// How a cap counts what is given back.
enum class Heap {
    // Every byte given back makes room again, wherever it lay; memory mapped
    // from the system (mmap, munmap) counts as the heap's blocks do.
    kCounted,
    // glibc's heap grown and trimmed a page at a time at its top
    // (GLIBC_TUNABLES=glibc.malloc.top_pad=0): blocks are placed in the
    // free room of the heap where one fits (the best fit), else at its top,
    // which grows; what is given back below a block in use stays the heap's,
    // for blocks it fits, and a free top goes back to the system once it
    // reaches 128 KiB. Blocks of 128 KiB and more are mapped apart and given back
    // whole. Blocks taken before the cap are none of its heap.
    kPageByPage,
};
// Every allocation that would take the heap in use past `bytes` more than
// when this was called throws std::bad_alloc from now on, as under a memory
// cap: what is given back makes room again as `heap` says (0: no cap).
// allocationFailed() tells whether one did.
void capAllocations(std::size_t bytes, Heap heap = Heap::kCounted);
// The bytes the cap leaves to allocate.
std::size_t allocationRoom();
// Whether the armed failure was thrown (and so is spent).
bool allocationFailed();

// Arms for a scope: disarmed when it ends, whether or not it fired.
class FailingAllocation {
public:
    explicit FailingAllocation(std::size_t n) { failAllocation(n); }
    ~FailingAllocation() { failAllocation(0); }
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
    bool fired() const { return allocationFailed(); }
};

}  // namespace cadhost::test
