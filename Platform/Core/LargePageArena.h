#pragma once
// Memory for many small objects that are made together and mostly freed together, such as the
// contacts of one load, carved from 2 MB chunks that the kernel is asked to back with large
// pages: a walk over the objects then misses the processor's address translation cache far
// less. A chunk is given back when the last object in it is freed and no arena carves from it
// any more. One thread allocates from an arena at a time; objects may be freed on any thread,
// before or after the arena is gone.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

namespace pf {

class LargePageArena {
public:
    LargePageArena() = default;
    ~LargePageArena();
    LargePageArena(const LargePageArena&) = delete;
    LargePageArena& operator=(const LargePageArena&) = delete;

    void* allocate(size_t bytes, size_t alignment);
    // Gets chunks for about `bytes` of objects ready, each of its pages touched: the kernel may
    // have to free memory before it hands out a large page, which another thread can wait for
    // while this one does other work, until it asks it to stop. Chunks not carved from are given
    // back with the arena.
    void reserve(size_t bytes, std::stop_token stop = {});
    // What allocate gave, with the same size and alignment.
    static void deallocate(void* p, size_t bytes, size_t alignment);
    // Chunks not given back yet, over all arenas.
    static size_t chunksInUse() { return chunks_.load(std::memory_order_relaxed); }

    // For std::allocate_shared and containers.
    template <class T>
    class Allocator {
    public:
        using value_type = T;
        explicit Allocator(LargePageArena& arena) : arena_(&arena) {}
        template <class U>
        Allocator(const Allocator<U>& other) : arena_(other.arena()) {}
        T* allocate(size_t n) { return static_cast<T*>(arena_->allocate(n * sizeof(T), alignof(T))); }
        // Needs no arena, which may be gone.
        void deallocate(T* p, size_t n) { LargePageArena::deallocate(p, n * sizeof(T), alignof(T)); }
        LargePageArena* arena() const { return arena_; }
        friend bool operator==(const Allocator& a, const Allocator& b) { return a.arena_ == b.arena_; }

    private:
        LargePageArena* arena_;
    };

private:
    struct Chunk;
    static void release(Chunk* chunk);
    static Chunk* newChunk();

    Chunk* chunk_ = nullptr;
    std::vector<Chunk*> ready_;
    size_t used_ = 0;
    static inline std::atomic<size_t> chunks_{0};
};

}  // namespace pf
