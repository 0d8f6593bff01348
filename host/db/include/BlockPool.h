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
#include <cstdint>
#include <cstring>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <type_traits>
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
    // Its slabs (and the list of them) come from operator new: memory
    // refused there is refused as operator new refuses it (the new-handler,
    // then std::bad_alloc) and leaves the pool as it was.
    void* allocate(std::size_t size);
    // `size` as given to allocate.
    void deallocate(void* block, std::size_t size) noexcept;
    // The bytes of slabs taken so far.
    std::size_t slabBytes() const;
    // The bytes of those slabs that no block holds now (free or not yet cut).
    std::size_t idleBytes() const;
    // Gives the slabs that no block holds back to the heap, for memory other
    // than objects' to use (a command that made a great many and was undone
    // leaves them so); keeps them all when memory to sort them out is short.
    void trim() noexcept;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t sizeClass(std::size_t size) { return size == 0 ? 1 : (size + 7) / 8; }
    // A new slab to cut blocks from, the old one's rest put on the free
    // lists; the lock held.
    void takeSlab();

    // Held for a few instructions a block (commands run on a thread of their
    // own): a spin lock costs one atomic exchange where a mutex takes two
    // atomic operations and two calls, on hundreds of thousands of blocks a
    // drawing.
    class SpinLock {
    public:
        void lock() noexcept {
            while (mHeld.exchange(true, std::memory_order_acquire))
                while (mHeld.load(std::memory_order_relaxed)) std::this_thread::yield();
        }
        void unlock() noexcept { mHeld.store(false, std::memory_order_release); }

    private:
        std::atomic<bool> mHeld{false};
    };
    mutable SpinLock mLock;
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
// BlockPool::trim of the process-wide pool.
void poolTrim() noexcept;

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

// A list of plain values (ids) in one pointer where a vector takes three: a
// drawing holds one per block reference with attributes. Grows by doubling.
template <class T>
class PooledList {
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 8);

public:
    PooledList() = default;
    PooledList(const PooledList&) = delete;
    PooledList& operator=(const PooledList&) = delete;
    ~PooledList() { clear(); }

    std::size_t size() const { return mBlock ? mBlock->size : 0; }
    bool empty() const { return size() == 0; }
    T* begin() const { return mBlock ? items(mBlock) : nullptr; }
    T* end() const { return begin() + size(); }
    void push_back(T value) {
        if (size() == capacity()) grow();
        items(mBlock)[mBlock->size++] = value;
    }
    void clear() {
        if (mBlock) poolFree(mBlock, bytesFor(mBlock->capacity));
        mBlock = nullptr;
    }

private:
    struct Header {
        std::uint32_t size;
        std::uint32_t capacity;
    };
    static std::size_t bytesFor(std::size_t capacity) { return sizeof(Header) + capacity * sizeof(T); }
    static T* items(Header* block) { return reinterpret_cast<T*>(reinterpret_cast<char*>(block) + sizeof(Header)); }
    std::size_t capacity() const { return mBlock ? mBlock->capacity : 0; }
    void grow() {
        const std::size_t n = size();
        const std::size_t capacity = n ? 2 * n : 1;
        if (capacity > UINT32_MAX) throw std::length_error("list too long");
        auto* block = static_cast<Header*>(poolAllocate(bytesFor(capacity)));
        block->size = static_cast<std::uint32_t>(n);
        block->capacity = static_cast<std::uint32_t>(capacity);
        if (n) std::memcpy(items(block), items(mBlock), n * sizeof(T));
        clear();
        mBlock = block;
    }

    Header* mBlock = nullptr;
};

}  // namespace cadhost
