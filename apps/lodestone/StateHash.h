#pragma once

#include <cstdint>

namespace engine {
class World;
}

namespace lodestone {

// Every active object's pose and the play state flags folded into one
// value: a replay matches its recorded run exactly when the values agree.
std::uint64_t StateHash(const engine::World& world);

} // namespace lodestone
