#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <set>
#include <vector>

#include "AcDb.h"
#include "BlockPool.h"
#include "FailingAllocation.h"

namespace {
using cadhost::BlockPool;

struct Block {
    unsigned char* at;
    std::size_t size;
    unsigned char mark;
};

void fill(const Block& b) { std::memset(b.at, b.mark, b.size); }

bool intact(const Block& b) {
    for (std::size_t i = 0; i < b.size; ++i)
        if (b.at[i] != b.mark) return false;
    return true;
}
}  // namespace

// Blocks of every size, over several slabs: each keeps its bytes while all
// the others are written, is aligned for the objects it holds, and a freed
// block serves the next one of its size without a new slab.
TEST(BlockPoolTest, BlocksKeepTheirBytesAndFreedOnesServeAgain) {
    const std::size_t kSizes[] = {0, 1, 8, 13, 40, 112, 144, 512, 513, 4096};
    for (const std::size_t size : kSizes) {
        SCOPED_TRACE(size);
        BlockPool pool;
        std::vector<Block> blocks;
        for (int i = 0; i < 400; ++i) {
            Block b{static_cast<unsigned char*>(pool.allocate(size)), size, static_cast<unsigned char>(i)};
            ASSERT_NE(b.at, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.at) % (size > BlockPool::kLargest ? 16 : 8), 0u);
            fill(b);
            blocks.push_back(b);
        }
        for (const Block& b : blocks) ASSERT_TRUE(intact(b));

        const std::size_t slabs = pool.slabBytes();
        std::set<unsigned char*> freed;
        for (std::size_t i = 0; i < blocks.size(); i += 2) {
            pool.deallocate(blocks[i].at, size);
            freed.insert(blocks[i].at);
        }
        for (std::size_t i = 0; i < blocks.size(); i += 2) {
            blocks[i].at = static_cast<unsigned char*>(pool.allocate(size));
            if (size <= BlockPool::kLargest) {
                EXPECT_EQ(freed.count(blocks[i].at), 1u);
            }
            blocks[i].mark = static_cast<unsigned char>(~blocks[i].mark);
            fill(blocks[i]);
        }
        EXPECT_EQ(pool.slabBytes(), slabs);
        for (const Block& b : blocks) ASSERT_TRUE(intact(b));

        for (const Block& b : blocks) pool.deallocate(b.at, size);
        // Nothing is held any more: every byte of the slabs is idle.
        EXPECT_EQ(pool.idleBytes(), pool.slabBytes());
    }
}

TEST(BlockPoolTest, PooledListGrowsKeepingItsValues) {
    cadhost::PooledList<std::uint64_t> list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    for (std::uint64_t i = 0; i < 1000; ++i) list.push_back(i * 7);
    ASSERT_EQ(list.size(), 1000u);
    std::uint64_t expected = 0;
    for (const std::uint64_t v : list) {
        EXPECT_EQ(v, expected);
        expected += 7;
    }
    list.clear();
    EXPECT_TRUE(list.empty());
    list.push_back(5);
    EXPECT_EQ(*list.begin(), 5u);
}

// Objects come from the process's pool (outside AddressSanitizer): an object
// deleted leaves its block to the next object of its size.
TEST(BlockPoolTest, ObjectsOfTheSameSizeReuseABlock) {
    auto* first = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    void* const where = first;
    first->close();  // outside a database: deleted
    auto* second = new AcDbLine(AcGePoint3d(2, 2, 0), AcGePoint3d(3, 3, 0));
    if (cadhost::poolKeepsBlocks()) {
        EXPECT_EQ(static_cast<void*>(second), where);
    }
    EXPECT_EQ(second->endPoint(), AcGePoint3d(3, 3, 0));
    second->close();
}

// Trimmed, the pool gives back the slabs no block holds and keeps those that
// hold one: the blocks held keep their bytes, and blocks are served after it
// as before.
TEST(BlockPoolTest, TrimGivesBackTheSlabsNoBlockHolds) {
    const std::size_t kSizes[] = {8, 40, 144};
    BlockPool pool;
    std::vector<Block> held, dropped;
    for (int i = 0; i < 300; ++i) {
        const std::size_t size = kSizes[i % 3];
        held.push_back({static_cast<unsigned char*>(pool.allocate(size)), size, static_cast<unsigned char>(i)});
    }
    for (int i = 0; i < 30000; ++i) {
        const std::size_t size = kSizes[i % 3];
        dropped.push_back({static_cast<unsigned char*>(pool.allocate(size)), size, 0});
    }
    for (const Block& b : held) fill(b);
    const std::size_t slabs = pool.slabBytes();
    pool.trim();
    EXPECT_EQ(pool.slabBytes(), slabs);  // every slab holds a block

    for (const Block& b : dropped) pool.deallocate(b.at, b.size);
    pool.trim();
    std::size_t heldBytes = 0;
    for (const Block& b : held) heldBytes += b.size;
    EXPECT_LE(pool.slabBytes(), 2 * BlockPool::kSlabBytes);
    EXPECT_EQ(pool.slabBytes() - pool.idleBytes(), heldBytes);
    for (const Block& b : held) ASSERT_TRUE(intact(b));

    for (Block& b : dropped) {
        b.at = static_cast<unsigned char*>(pool.allocate(b.size));
        b.mark = 0x5A;
        fill(b);
    }
    for (const Block& b : held) ASSERT_TRUE(intact(b));
    for (const Block& b : dropped) ASSERT_TRUE(intact(b));
    for (const Block& b : held) pool.deallocate(b.at, b.size);
    for (const Block& b : dropped) pool.deallocate(b.at, b.size);
    pool.trim();
    EXPECT_EQ(pool.slabBytes(), 0u);
}

namespace {
// No two blocks share a byte.
bool apart(std::vector<Block> blocks) {
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.at < b.at; });
    for (std::size_t i = 1; i < blocks.size(); ++i)
        if (blocks[i - 1].at + blocks[i - 1].size > blocks[i].at) return false;
    return true;
}
}  // namespace

// Memory the pool is refused as it takes a slab (the slab itself, or room in
// its list of slabs) is refused as operator new refuses it, through the
// new-handler where the host records it, and leaves the pool as it was: the
// blocks held keep their bytes, every block served after it lies apart from
// every other, and when all are freed every byte of the slabs is idle.
// Blocks of 40 bytes leave 16 of a slab uncut, which the next slab's taking
// puts on the free lists.
TEST(BlockPoolTest, MemoryRefusedForASlabLeavesThePoolAsItWas) {
    struct Case {
        const char* what;
        std::size_t slabsBefore;  // the list of slabs is full at 16
    };
    const Case kCases[] = {
        {"the slab refused", 5},
        {"room in the list of slabs refused", 16},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        BlockPool pool;
        std::vector<Block> blocks;
        const auto take = [&](std::size_t size) {
            Block b{static_cast<unsigned char*>(pool.allocate(size)), size,
                    static_cast<unsigned char>(blocks.size() * 7 + 1)};
            fill(b);
            blocks.push_back(b);
        };
        for (std::size_t i = 0; i < c.slabsBefore * (BlockPool::kSlabBytes / 40); ++i) take(40);
        const std::size_t slabs = pool.slabBytes();
        const std::size_t idle = pool.idleBytes();

        const std::new_handler before = std::get_new_handler();
        static bool handled = false;
        handled = false;
        std::set_new_handler([] {
            handled = true;
            std::set_new_handler(nullptr);
        });
        bool thrown = false;
        cadhost::test::failAllocation(1);
        try {
            take(40);
        } catch (const std::bad_alloc&) {
            thrown = true;
        }
        const bool refused = cadhost::test::allocationFailed();
        cadhost::test::failAllocation(0);
        std::set_new_handler(before);
        EXPECT_TRUE(thrown && refused) << "the slab did not come through operator new";
        EXPECT_TRUE(handled) << "the new-handler was not called";
        EXPECT_EQ(pool.slabBytes(), slabs);
        EXPECT_EQ(pool.idleBytes(), idle);

        for (int i = 0; i < 3000; ++i) take(std::size_t{8} << (i % 5));
        for (const Block& b : blocks) ASSERT_TRUE(intact(b));
        EXPECT_TRUE(apart(blocks));
        for (const Block& b : blocks) pool.deallocate(b.at, b.size);
        EXPECT_EQ(pool.idleBytes(), pool.slabBytes());
    }
}

// A pooled list or vector refused room to grow keeps what it held, and grows
// when memory comes back.
TEST(BlockPoolTest, AListRefusedRoomToGrowKeepsItsValues) {
    cadhost::PooledList<std::uint64_t> list;
    cadhost::PooledVector<std::uint64_t> vector;
    std::uint64_t pushed = 0;
    // Past the pool's largest block: the next growth comes from the heap.
    for (; pushed < 100; ++pushed) {
        list.push_back(pushed);
        vector.push_back(pushed);
    }
    cadhost::test::failAllocation(1);
    EXPECT_THROW(
        for (;; ++pushed) {
            list.push_back(pushed);
            vector.push_back(pushed);
        },
        std::bad_alloc);
    cadhost::test::failAllocation(0);
    const std::uint64_t listed = list.size();
    EXPECT_GE(listed, pushed);
    EXPECT_EQ(vector.size(), pushed);
    for (std::uint64_t i = 0; i < vector.size(); ++i) ASSERT_EQ(vector[i], i);
    list.push_back(listed);
    vector.push_back(pushed);
    std::uint64_t expected = 0;
    for (const std::uint64_t v : list) EXPECT_EQ(v, expected++);
    EXPECT_EQ(expected, listed + 1);
    EXPECT_EQ(vector.back(), pushed);
}
