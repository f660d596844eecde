#include "engine/core/FreeLists.h"

#include <algorithm>
#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_FREE_LISTS_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_FREE_LISTS_POISON 1
#endif
#endif
#ifdef ENGINE_FREE_LISTS_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace engine::FreeLists {
namespace {

// Sizes are rounded up to granules, which keeps every block aligned for any type.
constexpr std::size_t Granule = alignof(std::max_align_t);
constexpr std::size_t PooledBytes = 4096;

struct FreeBlock {
    FreeBlock* next;
};
thread_local std::array<FreeBlock*, PooledBytes / Granule + 1> lists{};

std::size_t Granules(std::size_t bytes) {
    return (bytes + Granule - 1) / Granule;
}

// What a block on list `granules` spans (an empty request still gets a granule).
std::size_t BlockBytes(std::size_t granules) {
    return std::max<std::size_t>(granules, 1) * Granule;
}

// A pooled block is never given back to the heap, so the address sanitizer
// would take a use after free of it for a use of live memory: while a block
// waits on its list, all of it but the link is marked unusable.
void MarkWaiting([[maybe_unused]] FreeBlock* block, [[maybe_unused]] std::size_t granules) {
#ifdef ENGINE_FREE_LISTS_POISON
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<std::byte*>(block) + sizeof(FreeBlock),
                              BlockBytes(granules) - sizeof(FreeBlock));
#endif
}

void MarkInUse([[maybe_unused]] FreeBlock* block, [[maybe_unused]] std::size_t granules) {
#ifdef ENGINE_FREE_LISTS_POISON
    ASAN_UNPOISON_MEMORY_REGION(block, BlockBytes(granules));
#endif
}

} // namespace

void* Allocate(std::size_t bytes) {
    const std::size_t granules = Granules(bytes);
    if (granules >= lists.size()) {
        return ::operator new(bytes);
    }
    if (FreeBlock* block = lists[granules]) {
        lists[granules] = block->next;
        MarkInUse(block, granules);
        return block;
    }
    return ::operator new(BlockBytes(granules));
}

void Free(void* memory, std::size_t bytes) noexcept {
    if (memory == nullptr) {
        return;
    }
    const std::size_t granules = Granules(bytes);
    if (granules >= lists.size()) {
        ::operator delete(memory);
        return;
    }
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = lists[granules];
    lists[granules] = block;
    MarkWaiting(block, granules);
}

} // namespace engine::FreeLists
