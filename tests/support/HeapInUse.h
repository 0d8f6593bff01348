#pragma once
// What the process holds on the heap now, as the allocator counts it: for
// tests that a command gives back what it took.

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's count of the heap in use (its runtime has it; its header is not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

inline std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}
