#pragma once
// Small heap blocks of a drawing (its objects, their texts, extended data and
// vertex lists) cut from large slabs by size: malloc puts a header before
// every block and rounds it up to 16 bytes, which on a drawing of hundreds of
// thousands of objects is a fifth of what they take. A freed block goes back
// to the list of its size and serves the next block of that size; the slabs
// stay with the process.
//
// Under AddressSanitizer the process-wide pool passes every block to operator
// new and delete, so the sanitizer still sees each use after free, overflow
// and leak of an object.

#include <cstddef>
#include <mutex>
#include <vector>

namespace cadhost {

class BlockPool {
public:
    // Larger blocks come from operator new.
    static constexpr std::size_t kLargest = 512;
    static constexpr std::size_t kSlabBytes = 64 * 1024;

    BlockPool() = default;
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // A block of at least `size` bytes, aligned to 8 (16 above kLargest).
    void* allocate(std::size_t size);
    // `size` as given to allocate.
    void deallocate(void* block, std::size_t size) noexcept;
    // The bytes of slabs taken so far.
    std::size_t slabBytes() const;
    // The bytes of those slabs that no block holds now (free or not yet cut).
    std::size_t idleBytes() const;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t sizeClass(std::size_t size) { return size == 0 ? 1 : (size + 7) / 8; }

    mutable std::mutex mMutex;
    FreeBlock* mFree[kLargest / 8 + 1] = {};
    char* mCursor = nullptr;  // the unused rest of the newest slab
    char* mEnd = nullptr;
    std::size_t mFreeBytes = 0;  // on the free lists
    std::vector<void*> mSlabs;
};

// The process-wide pool (operator new and delete under AddressSanitizer).
void* poolAllocate(std::size_t size);
void poolFree(void* block, std::size_t size) noexcept;
// Whether the process-wide pool keeps blocks of its own (false under
// AddressSanitizer).
bool poolKeepsBlocks();
// What the process-wide pool holds that no block uses: heap the allocator
// counts as in use, for measurements of what a drawing takes.
std::size_t poolIdleBytes();

// For containers of such blocks (a polyline's vertices).
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(poolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { poolFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

template <class T>
using PooledVector = std::vector<T, PoolAllocator<T>>;

}  // namespace cadhost
