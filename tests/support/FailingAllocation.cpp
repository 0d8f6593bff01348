#include "FailingAllocation.h"

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// Every form of operator new and delete is replaced, so that all of them
// come from malloc and go back to free alike. A failure on cue is what the
// heap refusing would be: the new-handler is called first, as the standard
// operator new calls it, and it is where the host records the failure.

namespace {
std::atomic<std::size_t> gCountdown{0};
std::atomic<bool> gFired{false};
std::atomic<std::size_t> gLargest{0};
// The cap, and the bytes taken since it was set less those given back since
// (blocks taken before count when given back: they make room as they would).
std::atomic<std::int64_t> gCap{0};
std::atomic<std::int64_t> gInUse{0};

bool overCap(std::size_t size) {
    const std::int64_t cap = gCap.load(std::memory_order_relaxed);
    return cap > 0 && gInUse.load(std::memory_order_relaxed) + static_cast<std::int64_t>(size) > cap;
}

void* counted(void* p) {
    if (p && gCap.load(std::memory_order_relaxed) > 0)
        gInUse.fetch_add(static_cast<std::int64_t>(::malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}

void release(void* p) noexcept {
    if (p && gCap.load(std::memory_order_relaxed) > 0)
        gInUse.fetch_sub(static_cast<std::int64_t>(::malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}

void* allocate(std::size_t size, std::size_t alignment = 0) {
    std::size_t left = gCountdown.load(std::memory_order_relaxed);
    while (left > 0 && !gCountdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
    }
    const std::size_t largest = gLargest.load(std::memory_order_relaxed);
    if (left == 1 || (largest > 0 && size > largest) || overCap(size)) {
        gFired.store(true, std::memory_order_relaxed);
        if (const std::new_handler handler = std::get_new_handler()) handler();
        throw std::bad_alloc();
    }
    if (size == 0) size = 1;
    void* p = nullptr;
    if (alignment > alignof(std::max_align_t)) {
        if (::posix_memalign(&p, alignment, size) != 0) p = nullptr;
    } else {
        p = std::malloc(size);
    }
    if (!p) throw std::bad_alloc();
    return counted(p);
}

void* allocateOrNull(std::size_t size, std::size_t alignment = 0) noexcept {
    try {
        return allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
}  // namespace

namespace cadhost::test {
void failAllocation(std::size_t n) {
    gFired.store(false, std::memory_order_relaxed);
    gCountdown.store(n, std::memory_order_relaxed);
}
void failAllocationsOver(std::size_t bytes) {
    gFired.store(false, std::memory_order_relaxed);
    gLargest.store(bytes, std::memory_order_relaxed);
}
void capAllocations(std::size_t bytes) {
    gFired.store(false, std::memory_order_relaxed);
    gInUse.store(0, std::memory_order_relaxed);
    gCap.store(static_cast<std::int64_t>(bytes), std::memory_order_relaxed);
}
std::size_t allocationRoom() {
    const std::int64_t left = gCap.load(std::memory_order_relaxed) - gInUse.load(std::memory_order_relaxed);
    return left > 0 ? static_cast<std::size_t>(left) : 0;
}
bool allocationFailed() { return gFired.load(std::memory_order_relaxed); }
}  // namespace cadhost::test

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void* operator new(std::size_t size, std::align_val_t a) { return allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocate(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateOrNull(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateOrNull(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }
