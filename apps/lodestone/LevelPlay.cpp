/*
 * Lets the autopilot play a level frame by frame until it is won, lost, out of time or
 * interrupted, and fills in a LevelResult. Each round measures first, then lets the pilot act
 * before the world steps.
 */
#include "apps/lodestone/LevelPlay.h"

#include "game/play/Autopilot.h"
#include "apps/lodestone/Interruption.h"
#include "game/play/LevelRun.h"

#include "engine/core/SceneObject.h"
#include "game/gameplay/EnemyController.h"
#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/PlayerController.h"

namespace lodestone {
namespace {

// Where the player stands over the ground; none once no player is placed.
std::optional<engine::Vector3> PlayerGroundPosition(engine::World& world) {
    const PlayerController* player = world.FindObjectOfType<PlayerController>();
    if (player == nullptr) {
        return std::nullopt;
    }
    engine::Vector3 position = player->GetSceneObject().GetTransform().Position();
    // Height is dropped so that falls and steps do not add to the distance walked.
    position.y = 0.0f;
    return position;
}

} // namespace

void PlayLevel(LevelRun& run, Autopilot& pilot, LevelResult& result) {
    const double start = run.world.GetTime().Now();
    result.packs = static_cast<int>(run.world.FindObjectsOfType<EnemyPackController>().size());
    result.enemies = static_cast<int>(run.world.FindObjectsOfType<EnemyController>().size());
    std::optional<engine::Vector3> stood = PlayerGroundPosition(run.world);
    while (!Interruption::Requested()) {
        // Frames without a player add nothing and keep the last known place; if none was found at
        // the start, the distance does not grow at all.
        if (const std::optional<engine::Vector3> stands = PlayerGroundPosition(run.world); stands && stood) {
            result.walkedMetres += glm::distance(*stood, *stands);
            stood = stands;
        }
        result.gameSeconds = run.world.GetTime().Now() - start;
        // The order settles ties: a win and a loss in the same frame count as a win, and either
        // one counts even when the time is up. A timeout or an interruption sets neither flag.
        if (run.Won()) {
            result.won = true;
            break;
        }
        if (LevelRun::Lost()) {
            result.lost = true;
            break;
        }
        if (result.gameSeconds >= LevelSeconds) {
            break;
        }
        pilot.BeforeStep(run.world);
        run.Step();
    }
    result.throws = pilot.Throws();
    result.taken = pilot.Taken();
}

} // namespace lodestone
