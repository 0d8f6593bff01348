#include "FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Every form of operator new and delete is replaced, so that all of them
// come from malloc and go back to free alike.

namespace {
std::atomic<std::size_t> gCountdown{0};
std::atomic<bool> gFired{false};
std::atomic<std::size_t> gLargest{0};

void* allocate(std::size_t size, std::size_t alignment = 0) {
    std::size_t left = gCountdown.load(std::memory_order_relaxed);
    while (left > 0 && !gCountdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
    }
    const std::size_t largest = gLargest.load(std::memory_order_relaxed);
    if (left == 1 || (largest > 0 && size > largest)) {
        gFired.store(true, std::memory_order_relaxed);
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
    return p;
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
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
