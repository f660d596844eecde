#include "engine/physics/BulletMemory.h"

#include "engine/core/FreeLists.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>

namespace engine::BulletMemory {
namespace {

// Bullet frees without telling the size, so each block starts with it; the
// header keeps what follows aligned for any type (Bullet aligns further itself).
constexpr std::size_t Header = alignof(std::max_align_t);

void* Allocate(std::size_t bytes) {
    auto* block = static_cast<std::byte*>(FreeLists::Allocate(bytes + Header));
    *reinterpret_cast<std::size_t*>(block) = bytes + Header;
    return block + Header;
}

void Free(void* memory) {
    if (memory == nullptr) {
        return;
    }
    std::byte* block = static_cast<std::byte*>(memory) - Header;
    FreeLists::Free(block, *reinterpret_cast<std::size_t*>(block));
}

} // namespace

void Route() {
    btAlignedAllocSetCustom(Allocate, Free);
}

} // namespace engine::BulletMemory
