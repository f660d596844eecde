#pragma once

#include "engine/core/DataAsset.h"

namespace engine {
class Material;
class SceneObject;
} // namespace engine
class EnemyFacade;

// The steps by which a prop (an environment box, a pane of glass) kills an
// enemy it touched. Each prop runs them in its own order; each step skips
// parts that are already gone, as a dying enemy may have lost them.
class PropKills {
public:
    // Removes `enemy` from the member list of the pack its controller belongs to.
    static void LeavePack(engine::SceneObject& enemy, EnemyFacade& facade);
    // Layer 8, where it meets the ground only.
    static void MoveToDeadLayer(engine::SceneObject& enemy);
    // Stops the enemy's behaviour and its navigation agent.
    static void Silence(EnemyFacade& facade);
    // A darkened copy of `deadMaterial` (of a plain material when it is
    // null), which a prop makes once as it wakes and gives every enemy it
    // kills, so that a kill makes no material.
    static engine::AssetRef<engine::Material> Darkened(const engine::AssetRef<engine::Material>& deadMaterial);
    // Whether `material` already wears the dead tint, as Darkened() copies do.
    static bool IsDarkened(const engine::Material& material);
    // Gives the enemy's renderer `darkened`, a prop's Darkened() copy.
    static void Darken(EnemyFacade& facade, const engine::AssetRef<engine::Material>& darkened);
    // No magnet force field acts on the enemy any more.
    static void Unmark(EnemyFacade& facade);
    // Hands the enemy to its own DestroyMe, 5 seconds of game time later.
    static void ScheduleDestroyMe(EnemyFacade& facade);
    // Raises the win flag once no pack is left (the packs count themselves out).
    static void CheckGameFinish();
};
