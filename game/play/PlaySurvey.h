#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {
class World;
}

class GlassFracture;
class MagnetAreaController;

// What the autopilot reads of the world to plan: distances, walks over the
// navigation mesh, the standing enemies, the magnet's load and the panes.
namespace lodestone::survey {

using engine::Vector2;
using engine::Vector3;

// Distance in metres on the ground plane.
float Flat(const Vector3& a, const Vector3& b);
// A path's length in metres.
float Length(const std::vector<Vector3>& path);
// Whether a path over the mesh ends at `to` (it stops short when `to` lies off the player's part of it).
bool EndsAt(const std::vector<Vector3>& path, const Vector3& to);
// Whether the player can walk from `from` to `to` over the navigation mesh.
bool Reaches(engine::World& world, const Vector3& from, const Vector3& to);
// The living members of every pack, nearest first.
std::vector<Vector3> StandingEnemies(engine::World& world, const Vector3& from);
// Where to head for now: along the walk over the mesh, or straight when there is none.
Vector3 Heading(engine::World& world, const Vector3& from, const Vector3& to);
// The magnet area, or nullptr.
MagnetAreaController* MagnetArea(engine::World& world);
// How many objects the magnet holds.
int Held(engine::World& world);
// x and z.
Vector2 FlatOf(const Vector3& v);
// The signed angle in degrees that turns `from` onto `to`, both flat.
float TurnDegrees(const Vector2& from, const Vector2& to);
// `v` turned by `degrees` (as TurnDegrees counts them).
Vector2 Rotated(const Vector2& v, float degrees);
// Whether the pane still stands unbroken.
bool Intact(const GlassFracture& pane);
// The side of a pane's plane a point lies on: +1 in front, -1 behind.
float SideOf(const GlassFracture& pane, const Vector3& point);
// Where a point stands against a pane: how far along the pane's facing (negative behind it) and
// how far to the side of its middle.
struct PanePlace {
    float depth;
    float lateral;
};
PanePlace PlaceAgainst(const GlassFracture& pane, const Vector3& point);
// The pane nearest to a point (of the broken ones only, if asked).
const GlassFracture* PaneNear(engine::World& world, const Vector3& enemy, bool brokenOnly = false);
// Steps round an environment box on the walk ahead: it kills enemies, but stops the player too.
Vector3 AroundEnvBoxes(engine::World& world, const Vector3& at, const Vector3& heading);

} // namespace lodestone::survey
