/*
 * Places one level's template in a scratch world and collects, as lines of text, what is missing
 * or misplaced in it. CheckLevel drives a Checker: the navigation mesh goes in first, then the
 * template, then the checks run over the placed objects. CheckFacade and CheckPacks also remember
 * the player and the enemies they find, and CheckStanding reads them, so it must come after both.
 * Checks go on after a problem as far as they can, so one call may report several.
 */
#include "apps/lodestone/LevelChecker.h"

#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/World.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/GameModules.h"
#include "game/frame/GameConsts.h"
#include "game/frame/LevelContent.h"
#include "game/frame/LevelFacade.h"
#include "game/gameplay/EnemyController.h"
#include "game/gameplay/EnemyFacade.h"
#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/InteractableItem.h"
#include "game/gameplay/MagnetAreaController.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/RagdollHandler.h"

#include <exception>
#include <filesystem>
#include <fmt/format.h>

namespace {

// How far from a character's feet the mesh may lie: the level is placed
// a little below where it was baked, and characters stand on their pivot.
const engine::Vector3 StandingExtents{0.3f, 1.0f, 0.3f};

// Gathers the findings for one level. The player and enemies it remembers are borrowed from the
// scratch world and valid only while that world lives.
class Checker {
public:
    Checker(engine::AssetDatabase& database, std::string file) : database(database), file(std::move(file)) {}

    // `file` is the template's path, not the level file's, since the objects named here come from
    // the template.
    void Problem(const engine::SceneObject& object, const std::string& what) {
        problems.push_back(fmt::format("{}: {}: {}", file, object.Path(), what));
    }

    // Without a LevelFacade there are no fields to read, so the method ends and `player` stays
    // null, which makes CheckStanding leave the player out. The two fields are tested apart, so
    // both can be reported.
    void CheckFacade(const engine::SceneObject& root) {
        const LevelFacade* facade = root.GetComponent<LevelFacade>();
        if (facade == nullptr) {
            Problem(root, "the level's root has no LevelFacade");
            return;
        }
        if (!facade->playerController) {
            Problem(root, "LevelFacade.playerController is not set");
        } else {
            player = facade->playerController.Get();
        }
        if (!facade->magnetAreaController) {
            Problem(root, "LevelFacade.magnetAreaController is not set");
        } else {
            CheckMagnetArea(*facade->magnetAreaController);
        }
    }

    void CheckMagnetArea(const MagnetAreaController& area) {
        // A list counts as empty when it has no entries or only unset ones, since none_of is true
        // for both; one set point among four is enough to pass.
        const auto none = [](const std::vector<engine::Ref<engine::Transform>>& points) {
            return std::ranges::none_of(points, [](const auto& point) { return static_cast<bool>(point); });
        };
        if (none(area.movePoints)) {
            Problem(area.GetSceneObject(),
                    "MagnetAreaController.movePoints has no point to hold a taken object");
        }
        if (none(area.poweredMovePointsEnemy)) {
            Problem(area.GetSceneObject(), "MagnetAreaController.poweredMovePointsEnemy is empty");
        }
        if (none(area.poweredMovePointsBox)) {
            Problem(area.GetSceneObject(), "MagnetAreaController.poweredMovePointsBox is empty");
        }
    }

    // Only the direct children of a pack are checked as its enemies. A level without packs gets
    // one problem, and the loop then has nothing to do.
    void CheckPacks(const engine::SceneObject& root) {
        std::vector<EnemyPackController*> packs;
        root.CollectComponentsInChildren(packs, true);
        if (packs.empty()) {
            Problem(root, "the level has no pack (EnemyPackController), so it could never be won");
        }
        for (const EnemyPackController* pack : packs) {
            for (const engine::Transform* child : pack->GetTransform().Children()) {
                CheckEnemy(child->GetSceneObject());
            }
        }
    }

    void CheckEnemy(const engine::SceneObject& enemy) {
        const EnemyFacade* facade = enemy.GetComponent<EnemyFacade>();
        if (facade == nullptr || !enemy.CompareTag(GameConsts::Tags::Enemy)) {
            Problem(enemy, "every child of a pack must be an enemy (tagged \"Enemy\", with an EnemyFacade)");
            return;
        }
        // Recorded before the parts are checked, so an enemy that lacks a part still has its
        // standing checked. A child that is no enemy has already returned above.
        enemies.push_back(&enemy);
        // Reports a missing part and carries on, so one pass lists each required part the enemy
        // lacks.
        const auto require = [&](bool present, const char* part) {
            if (!present) {
                Problem(enemy, fmt::format("the enemy has no {}", part));
            }
        };
        require(enemy.GetComponent<EnemyController>() != nullptr, "EnemyController");
        require(enemy.GetComponent<engine::NavMeshAgent>() != nullptr, "NavMeshAgent");
        require(enemy.GetComponent<engine::BoxCollider>() != nullptr, "BoxCollider");
        require(enemy.GetComponent<engine::Rigidbody>() != nullptr, "Rigidbody");
        require(enemy.GetComponent<RagdollHandler>() != nullptr, "RagdollHandler");
        require(enemy.GetComponent<InteractableItem>() != nullptr, "InteractableItem");
        // The empty test must come first, because front() on an empty list is undefined. An enemy
        // without children gets the same message as one whose first child has no renderer.
        const auto& children = enemy.GetTransform().Children();
        require(!children.empty() &&
                    children.front()->GetSceneObject().GetComponent<engine::SkinnedMeshRenderer>() != nullptr,
                "SkinnedMeshRenderer on its first child");
        require(static_cast<bool>(facade->enemyAnimator), "EnemyFacade.enemyAnimator");
        require(static_cast<bool>(facade->TrailRenderer), "EnemyFacade.TrailRenderer");
    }

    // The pack's player search and the magnet's pull leave the ragdoll layer
    // out of their queries: a player collider or a magnet's item there would never be found.
    void CheckLayers(const engine::SceneObject& root) {
        std::vector<engine::Transform*> objects;
        root.CollectComponentsInChildren(objects, true);
        for (const engine::Transform* transform : objects) {
            const engine::SceneObject& object = transform->GetSceneObject();
            if (object.Layer() != GameConsts::Layers::Ragdoll) {
                continue;
            }
            // Tag and collider must be on the same object to count. An object that is also an
            // InteractableItem gets one problem, worded for the player collider.
            const bool playerCollider = object.CompareTag(GameConsts::Tags::Player) &&
                                        object.GetComponent<engine::Collider>() != nullptr;
            if (playerCollider || object.GetComponent<InteractableItem>() != nullptr) {
                Problem(object, fmt::format("{} is on layer {} (the ragdoll layer), which the pack's and the "
                                            "magnet's queries leave out",
                                            playerCollider ? "a player collider" : "an InteractableItem",
                                            GameConsts::Layers::Ragdoll));
            }
        }
    }

    // Adds the level's mesh to `world` as the game does before placing the
    // level, so its agents find the mesh they will walk on; false when there is none to add.
    bool AddMesh(engine::World& world, const LevelContent& level) {
        // No mesh named, or no such file, returns false without adding a problem, and the standing
        // check is then skipped. A mesh that is there but cannot be added is reported.
        if (level.levelNavMesh.empty()) {
            return false;
        }
        const std::filesystem::path meshFile = database.Locate(level.levelNavMesh, nullptr);
        if (!std::filesystem::exists(meshFile)) {
            return false;
        }
        if (!engine::NavigationSystem::Of(world).AddNavMeshData(
                engine::NavMeshData::Load(meshFile, level.levelNavMesh))) {
            problems.push_back(fmt::format("{}: the navigation mesh does not load", level.levelNavMesh));
            return false;
        }
        return true;
    }

    // A character stands on the mesh when NearestPoint finds a point within StandingExtents of its
    // position. The mesh must already be in `world`, so CheckLevel calls this only when AddMesh
    // returned true.
    void CheckStanding(engine::World& world, const LevelContent& level) {
        engine::NavigationSystem& navigation = engine::NavigationSystem::Of(world);
        const auto stands = [&](const engine::SceneObject& object, const char* who) {
            if (!navigation.NearestPoint(object.GetTransform().Position(), StandingExtents)) {
                Problem(object, fmt::format("the {} does not stand on the navigation mesh {}", who,
                                            level.levelNavMesh));
            }
        };
        if (player != nullptr) {
            stands(player->GetSceneObject(), "player");
        }
        for (const engine::SceneObject* enemy : enemies) {
            stands(*enemy, "enemy");
        }
    }

    engine::AssetDatabase& database;
    std::string file;
    std::vector<std::string> problems;
    // Null until CheckFacade finds the reference set, so it is tested before use.
    const PlayerController* player = nullptr;
    std::vector<const engine::SceneObject*> enemies;
};

} // namespace

std::vector<std::string> CheckLevel(engine::AssetDatabase& database, const std::string& levelPath,
                                    const LevelContent& level) {
    // With no template there is nothing to place, so this one problem is the whole answer, and it
    // names the level file.
    if (level.levelContent.Empty()) {
        return {fmt::format("{}: /levelContent: the level names no template", levelPath)};
    }
    Checker checker(database, level.levelContent.Path());
    engine::World world(GameModules());
    const bool hasMesh = checker.AddMesh(world, level);
    engine::SceneObject* root = nullptr;
    try {
        // Where the game places it, so positions are checked as they are played.
        root = &engine::Instantiate(world, *level.levelContent.Get());
        // Lowers the whole level by 0.1, so a character that stood at height 0 is looked up at
        // -0.1; the vertical extent of 1.0 leaves room for that.
        root->GetTransform().SetPosition({0.0f, -0.1f, 0.0f});
    } catch (const std::exception& error) {
        // A template that throws while being placed becomes a problem line instead of an exception
        // for the caller; without a root no further check can run.
        return {fmt::format("{}: the template cannot be placed: {}", checker.file, error.what())};
    }
    checker.CheckFacade(*root);
    checker.CheckPacks(*root);
    checker.CheckLayers(*root);
    if (hasMesh) {
        checker.CheckStanding(world, level);
    }
    return checker.problems;
}
