#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class World;

// A hash of the pose of every active object (its world position and
// rotation, bit for bit) in creation order: two runs that end in the same
// state give the same value, and a replay that drifts by one bit does not.
std::uint64_t PoseHash(const World& world);

// Folds `bytes` into a 64-bit FNV-1a `hash`, for adding more state to a pose hash.
std::uint64_t FoldHash(std::uint64_t hash, const void* bytes, std::size_t size);

} // namespace engine
