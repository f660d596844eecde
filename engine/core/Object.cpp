#include "engine/core/Object.h"

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

namespace engine {
namespace {

// Fixed-size blocks handed out from chunks and kept on a free list. Chunks
// are never returned: the pool only ever holds as many blocks as were alive
// at once. Guarded by a mutex because a handle may be dropped on any thread.
class BlockPool {
public:
    BlockPool(std::size_t blockSize, std::size_t alignment)
        : blockSize(RoundUp(blockSize, alignment)), alignment(alignment) {}

    void* Take() {
        std::lock_guard lock(mutex);
        if (freeList == nullptr) {
            Grow();
        }
        FreeBlock* block = freeList;
        freeList = block->next;
        return block;
    }

    void Give(void* block) {
        std::lock_guard lock(mutex);
        freeList = new (block) FreeBlock{freeList};
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t blocksPerChunk = 256;

    static std::size_t RoundUp(std::size_t size, std::size_t alignment) {
        const std::size_t atLeast = size < sizeof(FreeBlock) ? sizeof(FreeBlock) : size;
        return (atLeast + alignment - 1) / alignment * alignment;
    }

    void Grow() {
        auto* chunk =
            static_cast<std::byte*>(::operator new(blockSize* blocksPerChunk, std::align_val_t(alignment)));
        chunks.push_back(chunk);
        for (std::size_t index = blocksPerChunk; index-- > 0;) {
            freeList = new (chunk + index * blockSize) FreeBlock{freeList};
        }
    }

    std::mutex mutex;
    std::size_t blockSize;
    std::size_t alignment;
    FreeBlock* freeList = nullptr;
    std::vector<std::byte*> chunks;
};

// One pool per block type; never destroyed, so tokens held by objects that
// outlive static destruction can still give their blocks back.
template <typename T> BlockPool& PoolOf() {
    static BlockPool* pool = new BlockPool(sizeof(T), alignof(T));
    return *pool;
}

// Lets allocate_shared place the token and its count in one pooled block.
template <typename T> struct PooledAllocator {
    using value_type = T;
    PooledAllocator() = default;
    template <typename U> PooledAllocator(const PooledAllocator<U>&) {}

    T* allocate(std::size_t count) {
        if (count != 1) {
            return static_cast<T*>(::operator new(count * sizeof(T), std::align_val_t(alignof(T))));
        }
        return static_cast<T*>(PoolOf<T>().Take());
    }
    void deallocate(T* block, std::size_t count) {
        if (count != 1) {
            ::operator delete(block, std::align_val_t(alignof(T)));
            return;
        }
        PoolOf<T>().Give(block);
    }
    template <typename U> friend bool operator==(const PooledAllocator&, const PooledAllocator<U>&) {
        return true;
    }
};

} // namespace

std::shared_ptr<LifeToken> MakeLifeToken() {
    return std::allocate_shared<LifeToken>(PooledAllocator<LifeToken>());
}

} // namespace engine
