#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

// The curves of punches and shakes, as offsets from the value at the start.
namespace PunchShake {

// A punch swings to `punch` and back, `vibrato` half-swings in all, dying
// out linearly to 0 at the end. `elasticity` in [0, 1] scales the swings to
// the opposite side (0: it only comes back, 1: as far as forwards).
Vector3 PunchOffset(const Vector3& punch, int vibrato, float elasticity, float fraction);

// The points a shake visits: about `vibrato` per second, each in a direction
// turned roughly opposite to the previous one, up to `randomness` degrees
// off, scaled per axis by `strength` and shrinking to nothing when
// `fadeOut`. Ends with the zero offset. `planar` keeps them in the X-Y plane.
// Draws from the engine's global random generator.
std::vector<Vector3> ShakePoints(const Vector3& strength, float seconds, int vibrato, float randomness,
                                 bool fadeOut, bool planar);

// The offset at `fraction` of the way through the points (from the zero offset).
Vector3 ShakeOffset(const std::vector<Vector3>& points, float fraction);

} // namespace PunchShake

} // namespace engine
