#include "apps/lodestone/Autopilot.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/frame/LevelFacade.h"
#include "game/gameplay/BoxController.h"
#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/MagnetAreaController.h"
#include "game/gameplay/PlayerController.h"

#include <algorithm>
#include <limits>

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
// How many of the nearest enemies (as the crow flies) are planned a walk to.
constexpr std::size_t PlannedCandidates = 4;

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

} // namespace

std::optional<Autopilot::Goal> Autopilot::NearestEnemy(engine::World& world, const Vector3& from) const {
    const std::vector<Vector3> enemies = StandingEnemies(world, from);
    if (enemies.empty()) {
        return std::nullopt;
    }
    std::optional<Goal> best;
    float bestLength = std::numeric_limits<float>::max();
    for (std::size_t index = 0; index < std::min(enemies.size(), PlannedCandidates); ++index) {
        const std::vector<Vector3> path = engine::NavigationSystem::Of(world).FindPath(from, enemies[index]);
        if (!path.empty() && Flat(path.back(), enemies[index]) <= ReachedMetres &&
            Length(path) < bestLength) {
            bestLength = Length(path);
            best = Goal{enemies[index], true};
        }
    }
    return best ? best : Goal{enemies.front(), false};
}

std::optional<Vector3> Autopilot::NearestBox(engine::World& world, const Vector3& from) const {
    std::optional<Vector3> best;
    for (const BoxController* box : world.FindObjectsOfType<BoxController>(false)) {
        const Vector3 at = box->GetTransform().Position();
        if (!box->move && (!best || Flat(at, from) < Flat(*best, from))) {
            best = at;
        }
    }
    return best;
}

void Autopilot::BeforeStep(engine::World& world) {
    CountTakes(world);
    const PlayerController* player = world.FindObjectOfType<PlayerController>();
    if (player == nullptr || PlayerController::playerDead) {
        Lift(world);
        return;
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
            Lift(world);
        } else {
            Steer(world, Heading(world, at, enemy->position));
        }
        return;
    }
    if (!enemy->reachable) {
        if (MagnetAreaController::objTaken && Flat(at, enemy->position) <= ThrowReachMetres) {
            Lift(world);
            return;
        }
        if (!MagnetAreaController::objTaken) {
            if (const std::optional<Vector3> box = NearestBox(world, at)) {
                Steer(world, Heading(world, at, *box));
                return;
            }
        }
    }
    Steer(world, Heading(world, at, enemy->position));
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

void Autopilot::Steer(engine::World& world, Vector3 direction) {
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
    // Far past the joystick's rim, so it reads a full deflection along the way.
    position = anchor + glm::normalize(flat) * (screen.x * 0.25f);
    input.Push(engine::PointerEvent{engine::PointerKind::Touch, engine::PointerPhase::Moved, 0, position});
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

void Autopilot::CountTakes(engine::World& world) {
    const MagnetAreaController* area = MagnetArea(world);
    const int held = area != nullptr ? static_cast<int>(area->enemies.size() + area->boxs.size()) : 0;
    taken += std::max(0, held - lastHeld);
    lastHeld = held;
}

} // namespace lodestone
