/*
 * Answers spatial questions about the running level for planning moves, mostly on the ground
 * plane, where a Vector3's x and z become a Vector2's x and y. The functions keep no state and
 * look objects up again on each call, so results follow the world as it is at that moment. Walks
 * come from the navigation system's paths, while panes and environment boxes are measured with dot
 * and cross products against a facing or heading.
 */
#include "game/play/PlaySurvey.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/frame/LevelFacade.h"
#include "game/gameplay/EnemyController.h"
#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/EnvBox.h"
#include "game/gameplay/GlassFracture.h"
#include "game/gameplay/MagnetAreaController.h"

#include <algorithm>
#include <cmath>

namespace lodestone::survey {
namespace {

// An enemy whose walk ends farther than this from it stands where the player cannot go.
constexpr float ReachedMetres = 1.0f;
// An environment box nearer than this to the walk ahead is stepped round.
constexpr float EnvBoxClearanceMetres = 1.4f;
constexpr float EnvBoxLookAheadMetres = 2.5f;

} // namespace

float Flat(const Vector3& a, const Vector3& b) {
    return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
}

float Length(const std::vector<Vector3>& path) {
    float total = 0.0f;
    // Height counts here, unlike in Flat. A path with no corner or a single one has length 0.
    for (std::size_t corner = 1; corner < path.size(); ++corner) {
        total += glm::distance(path[corner - 1], path[corner]);
    }
    return total;
}

bool EndsAt(const std::vector<Vector3>& path, const Vector3& to) {
    return !path.empty() && Flat(path.back(), to) <= ReachedMetres;
}

bool Reaches(engine::World& world, const Vector3& from, const Vector3& to) {
    return EndsAt(engine::NavigationSystem::Of(world).FindPath(from, to), to);
}

std::vector<Vector3> StandingEnemies(engine::World& world, const Vector3& from) {
    std::vector<Vector3> found;
    for (const EnemyPackController* pack : world.FindObjectsOfType<EnemyPackController>()) {
        for (const auto& enemy : pack->enemies) {
            // Packs keep entries that are empty or inactive, and these must not become targets.
            if (enemy && enemy->ActiveInHierarchy()) {
                found.push_back(enemy->GetTransform().Position());
            }
        }
    }
    std::ranges::sort(found, {}, [&](const Vector3& at) { return Flat(at, from); });
    return found;
}

Vector3 Heading(engine::World& world, const Vector3& from, const Vector3& to) {
    const std::vector<Vector3> path = engine::NavigationSystem::Of(world).FindPath(from, to);
    // Corners within 0.3 m are passed over, since heading for a point almost underfoot gives no
    // useful direction. If no corner is left, or there is no path, the target itself is used.
    const auto next =
        std::ranges::find_if(path, [&](const Vector3& corner) { return Flat(corner, from) > 0.3f; });
    const Vector3 toward = (next != path.end() ? *next : to) - from;
    // The result is not normalised: its length is the flat distance to the chosen point.
    return {toward.x, 0.0f, toward.z};
}

MagnetAreaController* MagnetArea(engine::World& world) {
    const LevelFacade* level = world.FindObjectOfType<LevelFacade>();
    return level != nullptr ? level->magnetAreaController.Get() : nullptr;
}

int Held(engine::World& world) {
    const MagnetAreaController* area = MagnetArea(world);
    return area != nullptr ? static_cast<int>(area->enemies.size() + area->boxs.size()) : 0;
}

Vector2 FlatOf(const Vector3& v) {
    return {v.x, v.z};
}

float TurnDegrees(const Vector2& from, const Vector2& to) {
    // The cross product gives the sign and the dot product the quadrant, so the result covers -180
    // to 180 degrees and neither vector needs unit length. Turning (1, 0) onto (0, 1) gives
    // atan2(1, 0), which is +90.
    return glm::degrees(std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to)));
}

Vector2 Rotated(const Vector2& v, float degrees) {
    const float c = std::cos(glm::radians(degrees));
    const float s = std::sin(glm::radians(degrees));
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Intact(const GlassFracture& pane) {
    return pane.glass && pane.boxCollider && pane.boxCollider->Enabled();
}

float SideOf(const GlassFracture& pane, const Vector3& point) {
    const Vector2 normal = FlatOf(pane.GetTransform().Forward());
    // Only the sign matters, so the normal is left unnormalised. A point exactly on the plane
    // counts as in front.
    return glm::dot(FlatOf(point - pane.GetTransform().Position()), normal) >= 0.0f ? 1.0f : -1.0f;
}

PanePlace PlaceAgainst(const GlassFracture& pane, const Vector3& point) {
    // Unit length makes both results metres, which requires a pane whose facing is not vertical.
    // With normal (0, 1) and offset (2, -3), depth is -3 and lateral is 2.
    const Vector2 normal = glm::normalize(FlatOf(pane.GetTransform().Forward()));
    const Vector2 offset = FlatOf(point - pane.GetTransform().Position());
    return {glm::dot(offset, normal), std::abs(normal.x * offset.y - normal.y * offset.x)};
}

const GlassFracture* PaneNear(engine::World& world, const Vector3& enemy, bool brokenOnly) {
    const GlassFracture* best = nullptr;
    for (const GlassFracture* pane : world.FindObjectsOfType<GlassFracture>(false)) {
        if (brokenOnly && Intact(*pane)) {
            continue;
        }
        // The strict comparison keeps the first pane found when two are equally near.
        if (best == nullptr ||
            Flat(pane->GetTransform().Position(), enemy) < Flat(best->GetTransform().Position(), enemy)) {
            best = pane;
        }
    }
    return best;
}

Vector3 AroundEnvBoxes(engine::World& world, const Vector3& at, const Vector3& heading) {
    // Normalising a heading of almost no length would divide by nearly zero, so it is returned as
    // it came. Other headings come back with unit length, whatever length they had.
    if (glm::length(FlatOf(heading)) < 1e-4f) {
        return heading;
    }
    Vector2 ahead = glm::normalize(FlatOf(heading));
    for (const EnvBox* box : world.FindObjectsOfType<EnvBox>(false)) {
        const Vector2 offset = FlatOf(box->GetTransform().Position() - at);
        const float along = glm::dot(offset, ahead);
        // Boxes behind the walker, level with it or beyond the look-ahead distance do not bend the
        // walk.
        if (along <= 0.0f || along > EnvBoxLookAheadMetres) {
            continue;
        }
        // What remains after removing the part along the heading points from the walk's line to
        // the box centre, and its length is how closely the walk would pass.
        const Vector2 across = offset - ahead * along;
        const float gap = glm::length(across);
        if (gap >= EnvBoxClearanceMetres) {
            continue;
        }
        // A box dead ahead gives no side to prefer and would divide by zero, so a fixed
        // perpendicular is used.
        const Vector2 away = gap > 1e-3f ? -across / gap : Vector2{-ahead.y, ahead.x};
        // The push fades from 1.5 at gap 0 to nothing at the clearance: a gap of 0.7 gives 0.75, a
        // turn of about 37 degrees. It is perpendicular to the heading, so the sum cannot be zero.
        // Later boxes are measured against the bent heading, so their order affects the result.
        ahead = glm::normalize(ahead + away * (1.5f * (EnvBoxClearanceMetres - gap) / EnvBoxClearanceMetres));
    }
    return {ahead.x, 0.0f, ahead.y};
}

} // namespace lodestone::survey
