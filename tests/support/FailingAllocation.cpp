#include "FailingAllocation.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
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
std::atomic<bool> gPageByPage{false};

bool overCap(std::size_t size) {
    const std::int64_t cap = gCap.load(std::memory_order_relaxed);
    return cap > 0 && !gPageByPage.load(std::memory_order_relaxed) &&
           gInUse.load(std::memory_order_relaxed) + static_cast<std::int64_t>(size) > cap;
}

// The model's own books come from malloc, not from the operator new they watch.
template <class T>
struct Unwatched {
    using value_type = T;
    Unwatched() = default;
    template <class U>
    Unwatched(const Unwatched<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (void* p = std::malloc(n * sizeof(T))) return static_cast<T*>(p);
        std::abort();
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }
    template <class U>
    bool operator==(const Unwatched<U>&) const noexcept { return true; }
};
template <class K, class V>
using UnwatchedMap = std::map<K, V, std::less<K>, Unwatched<std::pair<const K, V>>>;
template <class K, class V>
using UnwatchedMultimap = std::multimap<K, V, std::less<K>, Unwatched<std::pair<const K, V>>>;

// Heap::kPageByPage: where each block lies in a heap that grows at its top.
class PageByPageHeap {
public:
    // Places a block of `size` bytes taken at p; false (nothing placed) when
    // the heap would grow past `cap`.
    bool place(void* p, std::size_t size, std::size_t cap) {
        const std::lock_guard<std::mutex> lock(mMutex);
        if (size >= kMappedFrom) {
            const std::size_t length = (size + kPage - 1) / kPage * kPage;
            if (mTop + mMapped + length > cap) return false;
            mMapped += length;
            mBlocks[p] = {kMapped, length};
            return true;
        }
        // A chunk as glibc makes it: a header, 16-byte steps, 32 at least.
        const std::size_t length = std::max<std::size_t>(32, (size + 8 + 15) & ~std::size_t{15});
        std::size_t at;
        if (const auto fit = mBySize.lower_bound(length); fit != mBySize.end()) {
            at = fit->second;
            const std::size_t room = fit->first;
            forget(at, room);
            if (room > length) remember(at + length, room - length);
        } else {
            // The free top, if any, grows to the block's size.
            at = mTop;
            if (!mFree.empty() && mFree.rbegin()->first + mFree.rbegin()->second == mTop) at = mFree.rbegin()->first;
            if (at + length + mMapped > cap) return false;
            if (at < mTop) forget(at, mTop - at);
            mTop = at + length;
        }
        mBlocks[p] = {at, length};
        return true;
    }
    void release(void* p) {
        const std::lock_guard<std::mutex> lock(mMutex);
        const auto block = mBlocks.find(p);
        if (block == mBlocks.end()) return;
        auto [at, length] = block->second;
        mBlocks.erase(block);
        if (at == kMapped) {
            mMapped -= length;
            return;
        }
        if (const auto next = mFree.find(at + length); next != mFree.end()) {
            length += next->second;
            forget(next->first, next->second);
        }
        if (auto before = mFree.lower_bound(at); before != mFree.begin()) {
            --before;
            if (before->first + before->second == at) {
                at = before->first;
                length += before->second;
                forget(before->first, before->second);
            }
        }
        if (at + length == mTop && length >= kTrimFrom) mTop = at;
        else remember(at, length);
    }
    std::size_t room(std::size_t cap) {
        const std::lock_guard<std::mutex> lock(mMutex);
        return cap > mTop + mMapped ? cap - mTop - mMapped : 0;
    }
    void clear() {
        const std::lock_guard<std::mutex> lock(mMutex);
        mBlocks.clear();
        mFree.clear();
        mBySize.clear();
        mTop = mMapped = 0;
    }

private:
    static constexpr std::size_t kMappedFrom = std::size_t{128} << 10;
    static constexpr std::size_t kTrimFrom = std::size_t{128} << 10;
    static constexpr std::size_t kPage = 4096;
    static constexpr std::size_t kMapped = SIZE_MAX;

    void remember(std::size_t at, std::size_t length) {
        mFree[at] = length;
        mBySize.emplace(length, at);
    }
    void forget(std::size_t at, std::size_t length) {
        mFree.erase(at);
        for (auto [i, end] = mBySize.equal_range(length); i != end; ++i)
            if (i->second == at) {
                mBySize.erase(i);
                break;
            }
    }

    std::mutex mMutex;
    UnwatchedMap<void*, std::pair<std::size_t, std::size_t>> mBlocks;  // where, how long
    UnwatchedMap<std::size_t, std::size_t> mFree;                      // where, how long
    UnwatchedMultimap<std::size_t, std::size_t> mBySize;               // how long, where
    std::size_t mTop = 0;
    std::size_t mMapped = 0;
};

PageByPageHeap& pageByPageHeap() {
    static PageByPageHeap* const heap = new (std::malloc(sizeof(PageByPageHeap))) PageByPageHeap;
    return *heap;
}

void* counted(void* p) {
    if (p && gCap.load(std::memory_order_relaxed) > 0 && !gPageByPage.load(std::memory_order_relaxed))
        gInUse.fetch_add(static_cast<std::int64_t>(::malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}

void release(void* p) noexcept {
    if (p && gCap.load(std::memory_order_relaxed) > 0) {
        if (gPageByPage.load(std::memory_order_relaxed)) pageByPageHeap().release(p);
        else gInUse.fetch_sub(static_cast<std::int64_t>(::malloc_usable_size(p)), std::memory_order_relaxed);
    }
    std::free(p);
}

[[noreturn]] void refuse() {
    gFired.store(true, std::memory_order_relaxed);
    if (const std::new_handler handler = std::get_new_handler()) handler();
    throw std::bad_alloc();
}

void* allocate(std::size_t size, std::size_t alignment = 0) {
    std::size_t left = gCountdown.load(std::memory_order_relaxed);
    while (left > 0 && !gCountdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
    }
    const std::size_t largest = gLargest.load(std::memory_order_relaxed);
    if (left == 1 || (largest > 0 && size > largest) || overCap(size)) refuse();
    if (size == 0) size = 1;
    void* p = nullptr;
    if (alignment > alignof(std::max_align_t)) {
        if (::posix_memalign(&p, alignment, size) != 0) p = nullptr;
    } else {
        p = std::malloc(size);
    }
    if (!p) throw std::bad_alloc();
    const std::int64_t cap = gCap.load(std::memory_order_relaxed);
    if (cap > 0 && gPageByPage.load(std::memory_order_relaxed) &&
        !pageByPageHeap().place(p, size, static_cast<std::size_t>(cap))) {
        std::free(p);
        refuse();
    }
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
void capAllocations(std::size_t bytes, Heap heap) {
    gFired.store(false, std::memory_order_relaxed);
    gCap.store(0, std::memory_order_relaxed);
    gInUse.store(0, std::memory_order_relaxed);
    pageByPageHeap().clear();
    gPageByPage.store(heap == Heap::kPageByPage, std::memory_order_relaxed);
    gCap.store(static_cast<std::int64_t>(bytes), std::memory_order_relaxed);
}
std::size_t allocationRoom() {
    if (gPageByPage.load(std::memory_order_relaxed))
        return pageByPageHeap().room(static_cast<std::size_t>(gCap.load(std::memory_order_relaxed)));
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

// Memory mapped from the system counts under a cap of Heap::kCounted as the
// heap's blocks do (the host's memory reserve and a save's buffer are such
// mappings): a mapping past the cap is refused as the system refuses it, and
// one given back makes room. These stand in for the C library's, as the
// calls from the host library bind to the executable's first.
extern "C" void* mmap(void* at, std::size_t length, int protection, int flags, int fd, off_t offset) noexcept {
    const bool counted = (flags & MAP_ANONYMOUS) && gCap.load(std::memory_order_relaxed) > 0 &&
                         !gPageByPage.load(std::memory_order_relaxed);
    if (counted && overCap(length)) {
        errno = ENOMEM;
        return MAP_FAILED;
    }
    void* const mapped = reinterpret_cast<void*>(::syscall(SYS_mmap, at, length, protection, flags, fd, offset));
    if (counted && mapped != MAP_FAILED)
        gInUse.fetch_add(static_cast<std::int64_t>(length), std::memory_order_relaxed);
    return mapped;
}
extern "C" int munmap(void* at, std::size_t length) noexcept {
    if (gCap.load(std::memory_order_relaxed) > 0 && !gPageByPage.load(std::memory_order_relaxed))
        gInUse.fetch_sub(static_cast<std::int64_t>(length), std::memory_order_relaxed);
    return static_cast<int>(::syscall(SYS_munmap, at, length));
}
