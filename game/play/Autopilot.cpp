#include "game/play/Autopilot.h"

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/SetupError.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/LevelFacade.h"
#include "game/gameplay/BoxController.h"
#include "game/gameplay/EnemyController.h"
#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/EnvBox.h"
#include "game/gameplay/GlassFracture.h"
#include "game/gameplay/MagnetAreaController.h"
#include "game/gameplay/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace lodestone {
namespace {

using engine::Vector2;
using engine::Vector3;

// An enemy whose walk ends farther than this from it stands where the player cannot go.
constexpr float ReachedMetres = 1.0f;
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
// An environment box nearer than this to the walk ahead is stepped round.
constexpr float EnvBoxClearanceMetres = 1.4f;
constexpr float EnvBoxLookAheadMetres = 2.5f;

float Flat(const Vector3& a, const Vector3& b) {
    return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
}

float Length(const std::vector<Vector3>& path) {
    float total = 0.0f;
    for (std::size_t corner = 1; corner < path.size(); ++corner) {
        total += glm::distance(path[corner - 1], path[corner]);
    }
    return total;
}

// Whether a path over the mesh ends at `to` (it stops short when `to` lies off the player's part of it).
bool EndsAt(const std::vector<Vector3>& path, const Vector3& to) {
    return !path.empty() && Flat(path.back(), to) <= ReachedMetres;
}

bool Reaches(engine::World& world, const Vector3& from, const Vector3& to) {
    return EndsAt(engine::NavigationSystem::Of(world).FindPath(from, to), to);
}

// The living members of every pack, nearest first.
std::vector<Vector3> StandingEnemies(engine::World& world, const Vector3& from) {
    std::vector<Vector3> found;
    for (const EnemyPackController* pack : world.FindObjectsOfType<EnemyPackController>()) {
        for (const auto& enemy : pack->enemies) {
            if (enemy && enemy->ActiveInHierarchy()) {
                found.push_back(enemy->GetTransform().Position());
            }
        }
    }
    std::ranges::sort(found, {}, [&](const Vector3& at) { return Flat(at, from); });
    return found;
}

// Where to head for now: along the walk over the mesh, or straight when there is none.
Vector3 Heading(engine::World& world, const Vector3& from, const Vector3& to) {
    const std::vector<Vector3> path = engine::NavigationSystem::Of(world).FindPath(from, to);
    const auto next =
        std::ranges::find_if(path, [&](const Vector3& corner) { return Flat(corner, from) > 0.3f; });
    const Vector3 toward = (next != path.end() ? *next : to) - from;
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

// The signed angle in degrees that turns `from` onto `to`, both flat.
float TurnDegrees(const Vector2& from, const Vector2& to) {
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

// The side of a pane's plane a point lies on: +1 in front, -1 behind.
float SideOf(const GlassFracture& pane, const Vector3& point) {
    const Vector2 normal = FlatOf(pane.GetTransform().Forward());
    return glm::dot(FlatOf(point - pane.GetTransform().Position()), normal) >= 0.0f ? 1.0f : -1.0f;
}

// Where a point stands against a pane: how far along the pane's facing (negative behind it) and
// how far to the side of its middle.
struct PanePlace {
    float depth;
    float lateral;
};
PanePlace PlaceAgainst(const GlassFracture& pane, const Vector3& point) {
    const Vector2 normal = glm::normalize(FlatOf(pane.GetTransform().Forward()));
    const Vector2 offset = FlatOf(point - pane.GetTransform().Position());
    return {glm::dot(offset, normal), std::abs(normal.x * offset.y - normal.y * offset.x)};
}

// The pane nearest to a point (of the broken ones only, if asked).
const GlassFracture* PaneNear(engine::World& world, const Vector3& enemy, bool brokenOnly = false) {
    const GlassFracture* best = nullptr;
    for (const GlassFracture* pane : world.FindObjectsOfType<GlassFracture>(false)) {
        if (brokenOnly && Intact(*pane)) {
            continue;
        }
        if (best == nullptr ||
            Flat(pane->GetTransform().Position(), enemy) < Flat(best->GetTransform().Position(), enemy)) {
            best = pane;
        }
    }
    return best;
}

// Steps round an environment box on the walk ahead: it kills enemies, but stops the player too.
Vector3 AroundEnvBoxes(engine::World& world, const Vector3& at, const Vector3& heading) {
    if (glm::length(FlatOf(heading)) < 1e-4f) {
        return heading;
    }
    Vector2 ahead = glm::normalize(FlatOf(heading));
    for (const EnvBox* box : world.FindObjectsOfType<EnvBox>(false)) {
        const Vector2 offset = FlatOf(box->GetTransform().Position() - at);
        const float along = glm::dot(offset, ahead);
        if (along <= 0.0f || along > EnvBoxLookAheadMetres) {
            continue;
        }
        const Vector2 across = offset - ahead * along;
        const float gap = glm::length(across);
        if (gap >= EnvBoxClearanceMetres) {
            continue;
        }
        const Vector2 away = gap > 1e-3f ? -across / gap : Vector2{-ahead.y, ahead.x};
        ahead = glm::normalize(ahead + away * (1.5f * (EnvBoxClearanceMetres - gap) / EnvBoxClearanceMetres));
    }
    return {ahead.x, 0.0f, ahead.y};
}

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

bool Autopilot::TapButtonOn(engine::World& world, const engine::SceneObject& panel) {
    engine::Input& input = engine::Input::Of(world);
    if (tapping) {
        input.Push(engine::PointerEvent{engine::PointerKind::Touch, engine::PointerPhase::Up, 0, *tapping});
        tapping.reset();
        return true;
    }
    Lift(world);
    const engine::Button* button = panel.GetComponentInChildren<engine::Button>();
    const auto* rect =
        button != nullptr ? dynamic_cast<const engine::RectTransform*>(&button->GetTransform()) : nullptr;
    const engine::Canvas* canvas = rect != nullptr ? rect->RootCanvas() : nullptr;
    if (canvas == nullptr) {
        return false;
    }
    tapping = canvas->CanvasToScreen(rect->DisplayedRect().Center());
    input.Push(engine::PointerEvent{engine::PointerKind::Touch, engine::PointerPhase::Down, 0, *tapping});
    return true;
}

void Autopilot::Steer(engine::World& world, Vector3 direction, float deflection) {
    const Vector2 screen = engine::Screen::Of(world).Size();
    engine::Input& input = engine::Input::Of(world);
    if (!touching) {
        // A thumb's place on a phone: the middle of the lower third.
        anchor = {screen.x * 0.5f, screen.y * 0.3f};
        input.Push(engine::PointerEvent{engine::PointerKind::Touch, engine::PointerPhase::Down, 0, anchor});
        touching = true;
        return;
    }
    const Vector2 flat{direction.x, direction.z};
    if (glm::length(flat) < 1e-4f) {
        return;
    }
    // A full deflection drags far past the joystick's rim, so it reads full along the way.
    const float reach = deflection < 1.0f ? JoystickRadius(world) * deflection : screen.x * 0.25f;
    position = anchor + glm::normalize(flat) * reach;
    input.Push(engine::PointerEvent{engine::PointerKind::Touch, engine::PointerPhase::Moved, 0, position});
}

float Autopilot::JoystickRadius(engine::World& world) {
    const engine::Joystick* stick = world.FindObjectOfType<engine::Joystick>();
    const engine::RectTransform* background = stick != nullptr ? stick->Background() : nullptr;
    const engine::Canvas* canvas = background != nullptr ? background->RootCanvas() : nullptr;
    if (canvas == nullptr) {
        throw engine::SetupError("the bot found no on-screen joystick with a background on a canvas");
    }
    const float radius = background->Size().x * 0.5f * std::abs(background->LocalScale().x);
    return canvas->CanvasToScreen({radius, 0.0f}).x;
}

void Autopilot::Lift(engine::World& world) {
    if (!touching) {
        return;
    }
    engine::Input::Of(world).Push(
        engine::PointerEvent{engine::PointerKind::Touch, engine::PointerPhase::Up, 0, position});
    touching = false;
    if (MagnetAreaController::objTaken) {
        ++throws;
    }
}

void Autopilot::Hold(engine::World& world) {
    if (touching && position != anchor) {
        position = anchor;
        engine::Input::Of(world).Push(
            engine::PointerEvent{engine::PointerKind::Touch, engine::PointerPhase::Moved, 0, position});
    }
}

void Autopilot::CountTakes(engine::World& world) {
    const int held = Held(world);
    taken += std::max(0, held - lastHeld);
    lastHeld = held;
}

} // namespace lodestone
