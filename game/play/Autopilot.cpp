#include "game/play/Autopilot.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "game/gameplay/BoxController.h"
#include "game/gameplay/EnemyController.h"
#include "game/gameplay/GlassFracture.h"
#include "game/gameplay/MagnetAreaController.h"
#include "game/gameplay/PlayerController.h"
#include "game/play/PlaySurvey.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace lodestone {
namespace {

using engine::Vector2;
using engine::Vector3;
using namespace survey;

// Thrown objects leave at 50 m/s along their points: an enemy this near is in reach of a throw.
constexpr float ThrowReachMetres = 12.0f;
// Playing badly stops this far from the nearest enemy, outside the magnet's reach.
constexpr float StandOffMetres = 4.0f;
// How many of the nearest enemies (as the crow flies) are planned a walk to, before all of them.
constexpr std::size_t PlannedCandidates = 4;
// How many of the nearest boxes are planned a walk to.
constexpr std::size_t PlannedBoxes = 6;
// The magnet turns powered at this many and takes no more past its capacity: throw before an
// enemy comes in that it cannot take.
constexpr int PoweredHold = static_cast<int>(MagnetAreaController::BoostCount);
// Aimed throws are made from this far before a pane, and only from within the window around it.
constexpr float AimStandOffMetres = 3.2f;
constexpr float AimNearestMetres = 2.0f;
constexpr float AimFarthestMetres = 5.5f;
constexpr float AimLateralMetres = 2.2f;
// Once turning to aim, the window grows by this much: the turn walks the player a little, and
// dropping the aim at the window's edge to walk back in undoes the turn, so the two can take
// turns frame by frame for ever.
constexpr float AimSlackMetres = 0.6f;
// The player turns as fast at any deflection but walks in proportion to it: aiming with the
// stick barely out of the middle turns it nearly on the spot.
constexpr float AimDeflection = 0.15f;
// A point this close in bearing to the target throws into it (a pane spans about 40 degrees
// from the stand-off).
constexpr float AimToleranceDegrees = 7.0f;
// A pane farther than this from an enemy the player cannot walk to does not shut it in.
constexpr float ShutInMetres = 10.0f;
// Aimed throws at an enemy aim this high above its feet.
constexpr float EnemyChestMetres = 1.0f;
// Points above this height throw over a pane.
constexpr float PaneTopMetres = 2.0f;
// The broken pane is crossed from and to this far before and behind it, within this of its middle.
constexpr float CrossingMetres = 1.6f;
constexpr float CrossingLateralMetres = 0.9f;

} // namespace

std::optional<Autopilot::Goal> Autopilot::NearestEnemy(engine::World& world, const Vector3& from) const {
    const std::vector<Vector3> enemies = StandingEnemies(world, from);
    if (enemies.empty()) {
        return std::nullopt;
    }
    const engine::NavigationSystem& navigation = engine::NavigationSystem::Of(world);
    std::optional<Goal> best;
    std::optional<Goal> nearestAcross;
    float bestLength = std::numeric_limits<float>::max();
    // The nearest few as the crow flies are enough while one of them can be walked to; the rest
    // are planned only when none of those can (they stand behind glass).
    for (std::size_t index = 0; index < enemies.size(); ++index) {
        if (index >= PlannedCandidates && best) {
            break;
        }
        const std::vector<Vector3> path = navigation.FindPath(from, enemies[index]);
        if (EndsAt(path, enemies[index])) {
            if (Length(path) < bestLength) {
                bestLength = Length(path);
                best = Goal{enemies[index], true};
            }
        } else if (!nearestAcross) {
            nearestAcross = Goal{enemies[index], false};
        }
    }
    return best ? best : nearestAcross;
}

std::optional<Vector3> Autopilot::NearestBox(engine::World& world, const Vector3& from) const {
    std::vector<Vector3> boxes;
    for (const BoxController* box : world.FindObjectsOfType<BoxController>(false)) {
        if (!box->move) {
            boxes.push_back(box->GetTransform().Position());
        }
    }
    std::ranges::sort(boxes, {}, [&](const Vector3& at) { return Flat(at, from); });
    for (std::size_t index = 0; index < std::min(boxes.size(), PlannedBoxes); ++index) {
        if (Reaches(world, from, boxes[index])) {
            return boxes[index];
        }
    }
    return std::nullopt;
}

void Autopilot::BeforeStep(engine::World& world) {
    CountTakes(world);
    const PlayerController* player = world.FindObjectOfType<PlayerController>();
    if (player == nullptr || PlayerController::playerDead) {
        Lift(world);
        return;
    }
    if (awaitingThrow) {
        if (MagnetAreaController::objTaken) {
            return;
        }
        awaitingThrow = false;
    }
    const Vector3 at = player->GetTransform().Position();
    const std::optional<Goal> enemy = NearestEnemy(world, at);
    if (!enemy) {
        // Every pack is empty: letting go throws the load, and the win shows once the magnet is idle.
        Lift(world);
        return;
    }
    if (style == Style::Badly) {
        if (Flat(at, enemy->position) <= StandOffMetres) {
            Hold(world);
        } else {
            Steer(world, Heading(world, at, enemy->position));
        }
        return;
    }
    const int held = Held(world);
    const bool wasAiming = std::exchange(aiming, false);
    if (enemy->reachable) {
        if (held >= PoweredHold) {
            Lift(world);
            return;
        }
        Walk(world, at, enemy->position);
        return;
    }
    if (PlayPane(world, at, *enemy, held, wasAiming)) {
        return;
    }
    if (held >= PoweredHold) {
        Lift(world);
        return;
    }
    // Across water or up on a ledge: a throw that leaves at random misses a small pack more often
    // than not, and every miss may drown or strand what it threw.
    if (held > 0 && Flat(at, enemy->position) <= ThrowReachMetres) {
        if (!AimAt(world, at, enemy->position + Vector3{0.0f, EnemyChestMetres, 0.0f})) {
            Lift(world);
        }
        return;
    }
    if (held == 0) {
        if (const std::optional<Vector3> box = NearestBox(world, at)) {
            Walk(world, at, *box);
            return;
        }
    }
    Walk(world, at, enemy->position);
}

bool Autopilot::PlayPane(engine::World& world, const Vector3& at, const Goal& enemy, int held,
                         bool wasAiming) {
    // The enemy is shut in behind the pane nearest to it.
    const GlassFracture* pane = PaneNear(world, enemy.position);
    if (pane == nullptr || Flat(pane->GetTransform().Position(), enemy.position) > ShutInMetres) {
        return false;
    }
    const Vector3 outside = Before(*pane, -SideOf(*pane, enemy.position), AimStandOffMetres);
    if (!Reaches(world, at, outside)) {
        // The player is shut in itself, behind a pane it broke: out through that one first.
        const GlassFracture* exit = PaneNear(world, at, true);
        if (exit == nullptr || exit == pane) {
            return false;
        }
        // Crossed from the side away from where it goes: standing in the gap, its own side flips.
        Cross(world, at, *exit, -SideOf(*exit, outside));
        return true;
    }
    if (!Intact(*pane)) {
        Cross(world, at, *pane, -SideOf(*pane, enemy.position));
        return true;
    }
    if (held == 0) {
        if (const std::optional<Vector3> box = NearestBox(world, at)) {
            Walk(world, at, *box);
            return true;
        }
        return false;
    }
    const PanePlace place = PlaceAgainst(*pane, at);
    const float distance = -place.depth * SideOf(*pane, enemy.position);
    const float slack = wasAiming ? AimSlackMetres : 0.0f;
    aiming = distance >= AimNearestMetres - slack && distance <= AimFarthestMetres + slack &&
             place.lateral <= AimLateralMetres + slack &&
             AimAt(world, at, pane->GetTransform().Position() + Vector3{0.0f, 1.1f, 0.0f});
    if (!aiming) {
        Walk(world, at, outside);
    }
    return true;
}

Vector3 Autopilot::Before(const GlassFracture& pane, float side, float metres) {
    const Vector3 normal = pane.GetTransform().Forward();
    return pane.GetTransform().Position() +
           glm::normalize(Vector3{normal.x, 0.0f, normal.z}) * (side * metres);
}

void Autopilot::Cross(engine::World& world, const Vector3& at, const GlassFracture& pane, float from) {
    // Up to the gap, then straight through it: the mesh still has the pane in it.
    const PanePlace place = PlaceAgainst(pane, at);
    if (std::abs(place.depth) <= CrossingMetres + 0.2f && place.lateral <= CrossingLateralMetres) {
        Steer(world, Before(pane, -from, CrossingMetres) - at);
    } else {
        Walk(world, at, Before(pane, from, CrossingMetres));
    }
}

bool Autopilot::AimAt(engine::World& world, const Vector3& at, const Vector3& target) {
    const MagnetAreaController* area = MagnetArea(world);
    const PlayerController* player = world.FindObjectOfType<PlayerController>();
    if (area == nullptr || player == nullptr) {
        return false;
    }
    const Vector2 toward = glm::normalize(FlatOf(target - at));
    const Vector2 facing = glm::normalize(FlatOf(player->GetTransform().Forward()));
    // Each held object leaves along its point's forward axis, which turns with the player.
    std::optional<float> bestTurn;
    const auto consider = [&](const engine::Ref<engine::Transform>& point) {
        if (!point || point->LocalPosition().y > PaneTopMetres) {
            return;
        }
        const float turn = TurnDegrees(FlatOf(point->Forward()), toward);
        if (!bestTurn || std::abs(turn) < std::abs(*bestTurn)) {
            bestTurn = turn;
        }
    };
    for (const auto& enemy : area->enemies) {
        if (enemy) {
            if (const auto* controller = enemy->GetComponent<EnemyController>()) {
                consider(controller->moveTarget);
            }
        }
    }
    for (const auto& box : area->boxs) {
        if (box) {
            if (const auto* controller = box->GetComponent<BoxController>()) {
                consider(controller->moveTarget);
            }
        }
    }
    if (!bestTurn) {
        return false;
    }
    if (std::abs(*bestTurn) <= AimToleranceDegrees) {
        Lift(world);
        awaitingThrow = true;
        return true;
    }
    const Vector2 turned = Rotated(facing, *bestTurn);
    Steer(world, {turned.x, 0.0f, turned.y}, AimDeflection);
    return true;
}

void Autopilot::Walk(engine::World& world, const Vector3& at, const Vector3& to) {
    Steer(world, AroundEnvBoxes(world, at, Heading(world, at, to)));
}

void Autopilot::CountTakes(engine::World& world) {
    const int held = Held(world);
    taken += std::max(0, held - lastHeld);
    lastHeld = held;
}

} // namespace lodestone
