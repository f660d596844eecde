/*
 * Computes one number for comparing the end states of two runs. It starts from the world's pose
 * hash and folds in play state held in static members, which the world itself does not contain.
 */
#include "apps/lodestone/StateHash.h"

#include "engine/core/WorldHash.h"
#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/MagnetAreaController.h"
#include "game/gameplay/PlayerController.h"
#include "game/ui/UImanager.h"

#include <array>

namespace lodestone {

std::uint64_t StateHash(const engine::World& world) {
    // Copied into one array so the flags can be hashed as one block of bytes. Their order is part
    // of the result: reordering or adding a flag makes new hashes incomparable with earlier ones.
    const std::array<bool, 6> flags{UImanager::gameStart,
                                    UImanager::gameWin,
                                    PlayerController::playerDead,
                                    MagnetAreaController::objTaken,
                                    MagnetAreaController::magnetActive,
                                    EnemyPackController::isGameFinish};
    std::uint64_t hash = engine::FoldHash(engine::PoseHash(world), flags.data(), flags.size());
    return engine::FoldHash(hash, &EnemyPackController::PackCount, sizeof(EnemyPackController::PackCount));
}

} // namespace lodestone
