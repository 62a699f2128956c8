#include "Platform/Core/LargePageArena.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace pf {

namespace {
constexpr size_t kChunkBytes = size_t(2) << 20;
// What does not fit a chunk many times over has memory of its own.
constexpr size_t kLargestCarved = kChunkBytes / 16;
constexpr size_t kHeaderBytes = 64;
constexpr size_t kPageBytes = 4096;
}  // namespace

// At the start of each chunk, which is aligned to its size, so an object finds its chunk.
struct LargePageArena::Chunk {
    // The objects in the chunk, and one while an arena carves from it.
    std::atomic<size_t> holds{1};
};

LargePageArena::~LargePageArena() {
    if (chunk_) release(chunk_);
    for (Chunk* chunk : ready_) release(chunk);
}

LargePageArena::Chunk* LargePageArena::newChunk() {
    void* memory = std::aligned_alloc(kChunkBytes, kChunkBytes);
    if (!memory) throw std::bad_alloc();
    madvise(memory, kChunkBytes, MADV_HUGEPAGE);  // a hint: without large pages it works all the same
    chunks_.fetch_add(1, std::memory_order_relaxed);
    return new (memory) Chunk;
}

void LargePageArena::reserve(size_t bytes, std::stop_token stop) {
    const size_t carved = kChunkBytes - kHeaderBytes;
    for (size_t wanted = (bytes + carved - 1) / carved; ready_.size() < wanted && !stop.stop_requested();) {
        Chunk* chunk = newChunk();
        ready_.push_back(chunk);
        volatile char* page = reinterpret_cast<char*>(chunk);
        for (size_t at = kHeaderBytes; at < kChunkBytes; at += kPageBytes) page[at] = 0;
    }
}

void LargePageArena::release(Chunk* chunk) {
    if (chunk->holds.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    chunk->~Chunk();
    std::free(chunk);
    chunks_.fetch_sub(1, std::memory_order_relaxed);
}

void* LargePageArena::allocate(size_t bytes, size_t alignment) {
    if (bytes == 0) bytes = 1;
    if (bytes > kLargestCarved || alignment > kHeaderBytes) {
        return ::operator new(bytes, std::align_val_t(alignment));
    }
    size_t at = (used_ + alignment - 1) & ~(alignment - 1);
    if (!chunk_ || at + bytes > kChunkBytes) {
        Chunk* next = nullptr;
        if (ready_.empty()) {
            next = newChunk();
        } else {
            next = ready_.back();
            ready_.pop_back();
        }
        if (chunk_) release(chunk_);
        chunk_ = next;
        at = kHeaderBytes;
    }
    chunk_->holds.fetch_add(1, std::memory_order_relaxed);
    used_ = at + bytes;
    return reinterpret_cast<char*>(chunk_) + at;
}

void LargePageArena::deallocate(void* p, size_t bytes, size_t alignment) {
    if (!p) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kLargestCarved || alignment > kHeaderBytes) {
        ::operator delete(p, std::align_val_t(alignment));
        return;
    }
    release(reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(p) & ~(kChunkBytes - 1)));
}

}  // namespace pf
