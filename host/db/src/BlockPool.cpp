#include "BlockPool.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CADHOST_POOL_PASS_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CADHOST_POOL_PASS_THROUGH 1
#endif
#endif

namespace cadhost {

BlockPool::~BlockPool() {
    for (void* slab : mSlabs) ::operator delete(slab);
}

void* BlockPool::allocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    const std::size_t cls = sizeClass(size);
    std::lock_guard<SpinLock> lock(mLock);
    if (FreeBlock* block = mFree[cls]) {
        mFree[cls] = block->next;
        mFreeBytes -= cls * 8;
        // Freed blocks lie all over the slabs: the next one of this size is
        // fetched while this one is filled, not when it is asked for.
        if (block->next) __builtin_prefetch(block->next, 1);
        return block;
    }
    const std::size_t bytes = cls * 8;
    if (static_cast<std::size_t>(mEnd - mCursor) < bytes) takeSlab();
    void* block = mCursor;
    mCursor += bytes;
    return block;
}

void BlockPool::takeSlab() {
    // Everything that can be refused comes first, the room in the list of
    // slabs and the slab: refused, the pool is as it was.
    if (mSlabs.size() == mSlabs.capacity()) mSlabs.reserve(std::max<std::size_t>(16, 2 * mSlabs.size()));
    void* const slab = ::operator new(kSlabBytes);
    // What is left of the slab cut so far goes to the free lists of its size.
    if (const std::size_t rest = static_cast<std::size_t>(mEnd - mCursor) / 8) {
        auto* block = reinterpret_cast<FreeBlock*>(mCursor);
        block->next = mFree[rest];
        mFree[rest] = block;
        mFreeBytes += rest * 8;
    }
    mSlabs.push_back(slab);
    mCursor = static_cast<char*>(slab);
    mEnd = mCursor + kSlabBytes;
}

void BlockPool::deallocate(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t cls = sizeClass(size);
    std::lock_guard<SpinLock> lock(mLock);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = mFree[cls];
    mFree[cls] = free;
    mFreeBytes += cls * 8;
}

std::size_t BlockPool::slabBytes() const {
    std::lock_guard<SpinLock> lock(mLock);
    return mSlabs.size() * kSlabBytes;
}

std::size_t BlockPool::idleBytes() const {
    std::lock_guard<SpinLock> lock(mLock);
    return mFreeBytes + static_cast<std::size_t>(mEnd - mCursor);
}

void BlockPool::trim() noexcept {
    std::lock_guard<SpinLock> lock(mLock);
    if (mSlabs.empty()) return;
    try {
        std::vector<void*> slabs = mSlabs;
        std::sort(slabs.begin(), slabs.end(), std::less<>());
        // The free bytes that lie in each slab: one all free is no block's.
        std::vector<std::size_t> idle(slabs.size(), 0);
        const auto slabOf = [&](const void* at) {
            const auto after = std::upper_bound(slabs.begin(), slabs.end(), at, std::less<>());
            return static_cast<std::size_t>(after - slabs.begin()) - 1;
        };
        for (std::size_t cls = 1; cls < std::size(mFree); ++cls)
            for (FreeBlock* block = mFree[cls]; block; block = block->next) idle[slabOf(block)] += cls * 8;
        if (mCursor != mEnd) idle[slabOf(mCursor)] += static_cast<std::size_t>(mEnd - mCursor);
        std::vector<bool> unused(slabs.size());
        bool any = false;
        for (std::size_t i = 0; i < slabs.size(); ++i) any |= unused[i] = idle[i] == kSlabBytes;
        if (!any) return;
        for (std::size_t cls = 1; cls < std::size(mFree); ++cls) {
            FreeBlock** link = &mFree[cls];
            while (FreeBlock* block = *link) {
                if (unused[slabOf(block)]) {
                    *link = block->next;
                    mFreeBytes -= cls * 8;
                } else {
                    link = &block->next;
                }
            }
        }
        if (mCursor != mEnd && unused[slabOf(mCursor)]) mCursor = mEnd = nullptr;
        std::erase_if(mSlabs, [&](void* slab) {
            const bool free = unused[slabOf(slab)];
            if (free) ::operator delete(slab);
            return free;
        });
        mSlabs.shrink_to_fit();
    } catch (const std::bad_alloc&) {
        // Kept: they serve the next objects all the same.
    }
}

#ifdef CADHOST_POOL_PASS_THROUGH
void* poolAllocate(std::size_t size) { return ::operator new(size); }
void poolFree(void* block, std::size_t) noexcept { ::operator delete(block); }
bool poolKeepsBlocks() { return false; }
std::size_t poolIdleBytes() { return 0; }
void poolTrim() noexcept {}
#else
namespace {
// Never destroyed: objects may be deleted by other static destructors.
BlockPool& processPool() {
    static BlockPool* const pool = new BlockPool;
    return *pool;
}
}  // namespace

void* poolAllocate(std::size_t size) { return processPool().allocate(size); }
void poolFree(void* block, std::size_t size) noexcept { processPool().deallocate(block, size); }
bool poolKeepsBlocks() { return true; }
std::size_t poolIdleBytes() { return processPool().idleBytes(); }
void poolTrim() noexcept { processPool().trim(); }
#endif

}  // namespace cadhost
