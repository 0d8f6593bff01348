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
// Every allocation that would take the heap in use past `bytes` more than
// when this was called throws std::bad_alloc from now on, as under a memory
// cap: what is given back makes room again (0: no cap). allocationFailed()
// tells whether one did.
void capAllocations(std::size_t bytes);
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
