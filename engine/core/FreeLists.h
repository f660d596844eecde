#pragma once

#include <cstddef>

namespace engine {

// Memory for small blocks that game events make and drop in the middle of
// frames (tweens, routine frames, trail points): blocks are kept on lists
// by size when freed and handed out again, so that steady play does not
// allocate, and a level played again reuses what the last one gave back.
// Each thread has its own lists (the game runs on one); a block may be freed
// on any thread. Blocks larger than the last list come from the heap each time.
namespace FreeLists {
void* Allocate(std::size_t bytes);
// `bytes` as given to Allocate.
void Free(void* memory, std::size_t bytes) noexcept;
} // namespace FreeLists

// A standard allocator over FreeLists, for containers whose storage comes and goes during play.
template <class T>
struct FreeListAllocator {
    using value_type = T;

    FreeListAllocator() = default;
    template <class U>
    FreeListAllocator(const FreeListAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(FreeLists::Allocate(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) noexcept { FreeLists::Free(memory, count * sizeof(T)); }

    template <class U>
    bool operator==(const FreeListAllocator<U>&) const noexcept {
        return true;
    }
};

} // namespace engine
