#include "engine/core/FreeLists.h"

#include <array>
#include <new>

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

} // namespace

void* Allocate(std::size_t bytes) {
    const std::size_t granules = Granules(bytes);
    if (granules >= lists.size()) {
        return ::operator new(bytes);
    }
    if (FreeBlock* block = lists[granules]) {
        lists[granules] = block->next;
        return block;
    }
    return ::operator new(granules == 0 ? Granule : granules * Granule);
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
}

} // namespace engine::FreeLists
