#pragma once

#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/MagnetAreaController.h"
#include "game/gameplay/PlayerController.h"
#include "game/ui/ThrowHint.h"
#include "game/ui/UImanager.h"

namespace game_tests {

// The play state lives in class-wide flags that outlast a test's world: each
// test starts from, or leaves behind, the state of a fresh start.
inline void ResetPlayStateFlags() {
    UImanager::gameStart = false;
    UImanager::gameWin = false;
    PlayerController::move = false;
    PlayerController::canMove = false;
    PlayerController::playerDead = false;
    MagnetAreaController::objTaken = false;
    MagnetAreaController::magnetActive = false;
    EnemyPackController::PackCount = 0;
    EnemyPackController::isGameFinish = false;
    ThrowHint::shown = false;
}

} // namespace game_tests
