/*
 * Turns one difficulty number into a full set of draft settings by blending two fixed presets.
 * DifficultyAt clamps the number once and passes the same t to a Between overload for each field,
 * the float one for metres and speeds, the int one for counts. Changing a preset therefore shifts
 * every difficulty between the two ends as well.
 */
#include "apps/lodestone/DraftDifficulty.h"

#include <algorithm>
#include <cmath>

namespace lodestone {
namespace {

constexpr DraftDifficulty Easiest{.enemies = 6,
                                  .packs = 1,
                                  .closeEnemySpeed = 3.5f,
                                  .longEnemySpeed = 1.0f,
                                  .radius = 5.0f,
                                  .longRadius = 9.0f,
                                  .width = 14.0f,
                                  .length = 26.0f,
                                  .nearestPackMetres = 13.0f,
                                  .throwOnlyPacks = 0,
                                  .boxes = 6,
                                  .envBoxes = 1};
constexpr DraftDifficulty Hardest{.enemies = 36,
                                  .packs = 4,
                                  .closeEnemySpeed = 5.0f,
                                  .longEnemySpeed = 2.5f,
                                  .radius = 9.0f,
                                  .longRadius = 18.0f,
                                  .width = 22.0f,
                                  .length = 40.0f,
                                  .nearestPackMetres = 10.0f,
                                  .throwOnlyPacks = 2,
                                  .boxes = 12,
                                  .envBoxes = 6};

// Also works when the hard value is the smaller one: nearestPackMetres runs from 13 down to 10, so
// t = 0.5 gives 11.5.
float Between(float easy, float hard, double t) {
    return static_cast<float>(easy + (hard - easy) * t);
}

// Rounds to the nearest whole number, halves away from zero: packs at t = 0.5 is 1 + 3 * 0.5 =
// 2.5, which becomes 3.
int Between(int easy, int hard, double t) {
    return static_cast<int>(std::lround(easy + (hard - easy) * t));
}

} // namespace

DraftDifficulty DifficultyAt(double difficulty) {
    // Without the clamp the line would run on past the presets: a difficulty of 2 would ask for 6
    // + 30 * 2 = 66 enemies.
    const double t = std::clamp(difficulty, 0.0, 1.0);
    return {.enemies = Between(Easiest.enemies, Hardest.enemies, t),
            .packs = Between(Easiest.packs, Hardest.packs, t),
            .closeEnemySpeed = Between(Easiest.closeEnemySpeed, Hardest.closeEnemySpeed, t),
            .longEnemySpeed = Between(Easiest.longEnemySpeed, Hardest.longEnemySpeed, t),
            .radius = Between(Easiest.radius, Hardest.radius, t),
            .longRadius = Between(Easiest.longRadius, Hardest.longRadius, t),
            .width = Between(Easiest.width, Hardest.width, t),
            .length = Between(Easiest.length, Hardest.length, t),
            .nearestPackMetres = Between(Easiest.nearestPackMetres, Hardest.nearestPackMetres, t),
            .throwOnlyPacks = Between(Easiest.throwOnlyPacks, Hardest.throwOnlyPacks, t),
            .boxes = Between(Easiest.boxes, Hardest.boxes, t),
            .envBoxes = Between(Easiest.envBoxes, Hardest.envBoxes, t)};
}

} // namespace lodestone
