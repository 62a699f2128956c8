#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

#include "Platform/Core/LargePageArena.h"

namespace {

using pf::LargePageArena;

TEST(LargePageArenaTest, CarvesAlignedObjectsAndGivesChunksBackWhenTheLastIsFreed) {
    const size_t before = LargePageArena::chunksInUse();
    std::vector<std::pair<void*, size_t>> objects;
    {
        LargePageArena arena;
        // Enough to need several chunks, in sizes and alignments of every kind.
        for (size_t i = 0; i < 30000; ++i) {
            const size_t bytes = 1 + (i * 37) % 300;
            const size_t alignment = size_t(1) << (i % 7);  // 1 to 64
            void* p = arena.allocate(bytes, alignment);
            ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % alignment, 0u);
            std::memset(p, int(i & 0xFF), bytes);
            objects.emplace_back(p, bytes);
        }
        EXPECT_GE(LargePageArena::chunksInUse(), before + 3);
        for (size_t i = 0; i < objects.size(); ++i) {
            const auto* bytes = static_cast<const unsigned char*>(objects[i].first);
            ASSERT_EQ(bytes[0], i & 0xFF) << "object " << i << " was overwritten";
            ASSERT_EQ(bytes[objects[i].second - 1], i & 0xFF) << "object " << i << " was overwritten";
        }
        // Half freed while the arena still carves, the rest after it is gone, on another thread.
        for (size_t i = 0; i < objects.size(); i += 2) {
            LargePageArena::deallocate(objects[i].first, objects[i].second, size_t(1) << (i % 7));
        }
        EXPECT_GE(LargePageArena::chunksInUse(), before + 1);
    }
    std::thread([&] {
        for (size_t i = 1; i < objects.size(); i += 2) {
            LargePageArena::deallocate(objects[i].first, objects[i].second, size_t(1) << (i % 7));
        }
    }).join();
    EXPECT_EQ(LargePageArena::chunksInUse(), before);
}

TEST(LargePageArenaTest, ReservedChunksAreCarvedFirstAndTheUnusedGoBackWithTheArena) {
    const size_t before = LargePageArena::chunksInUse();
    std::vector<void*> objects;
    {
        LargePageArena arena;
        // Made on another thread, as a load does while it reads the store.
        std::thread([&] { arena.reserve(size_t(5) << 20); }).join();
        EXPECT_EQ(LargePageArena::chunksInUse(), before + 3);
        arena.reserve(size_t(1) << 20);  // fewer than it holds: nothing more
        EXPECT_EQ(LargePageArena::chunksInUse(), before + 3);
        std::stop_source stopped;
        stopped.request_stop();
        arena.reserve(size_t(20) << 20, stopped.get_token());  // asked to stop: nothing more
        EXPECT_EQ(LargePageArena::chunksInUse(), before + 3);
        // Two chunks' worth of objects come from the reserved chunks.
        for (int i = 0; i < 2 * 2047; ++i) {
            void* p = arena.allocate(1000, 8);
            std::memset(p, 7, 1000);
            objects.push_back(p);
        }
        EXPECT_EQ(LargePageArena::chunksInUse(), before + 3);
    }
    EXPECT_EQ(LargePageArena::chunksInUse(), before + 2);
    for (void* p : objects) LargePageArena::deallocate(p, 1000, 8);
    EXPECT_EQ(LargePageArena::chunksInUse(), before);
}

TEST(LargePageArenaTest, LargeObjectsHaveMemoryOfTheirOwn) {
    const size_t before = LargePageArena::chunksInUse();
    LargePageArena arena;
    void* big = arena.allocate(size_t(1) << 20, 16);
    std::memset(big, 1, size_t(1) << 20);
    EXPECT_EQ(LargePageArena::chunksInUse(), before);
    LargePageArena::deallocate(big, size_t(1) << 20, 16);
}

struct alignas(64) Shape {
    virtual ~Shape() { ++*destroyed; }
    int* destroyed;
    char payload[100];
};

TEST(LargePageArenaTest, SharedObjectsMadeInItOutliveTheArena) {
    const size_t before = LargePageArena::chunksInUse();
    int destroyed = 0;
    std::vector<std::shared_ptr<Shape>> shapes;
    {
        LargePageArena arena;
        for (int i = 0; i < 100; ++i) {
            auto s = std::allocate_shared<Shape>(LargePageArena::Allocator<Shape>(arena));
            s->destroyed = &destroyed;
            ASSERT_EQ(reinterpret_cast<uintptr_t>(s.get()) % 64, 0u);
            shapes.push_back(std::move(s));
        }
    }
    EXPECT_EQ(LargePageArena::chunksInUse(), before + 1);
    shapes.clear();
    EXPECT_EQ(destroyed, 100);
    EXPECT_EQ(LargePageArena::chunksInUse(), before);
}

}  // namespace
