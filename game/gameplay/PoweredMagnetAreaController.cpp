/*
 * Answers a collision with an enemy by a haptic pulse and a push on the rigid body found through
 * its EnemyFacade.
 */
#include "game/gameplay/PoweredMagnetAreaController.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/frame/GameConsts.h"
#include "game/gameplay/EnemyFacade.h"
#include "game/services/HapticManager.h"

using namespace engine;

void PoweredMagnetAreaController::OnCollisionEnter(const Collision& collision) {
    SceneObject* touched = collision.gameObject;
    if (touched == nullptr || !touched->CompareTag(GameConsts::Tags::Enemy)) {
        return;
    }
    // Comes before the facade check, so the pulse is played even for an enemy that cannot be
    // pushed.
    HapticManager::Instance()->PlayHaptic(HapticType::MediumImpact);
    const EnemyFacade* facade = touched->GetComponent<EnemyFacade>();
    if (facade == nullptr || !facade->Rigidbody) {
        Log::Warning("{}: the touched enemy {} has no EnemyFacade with a Rigidbody to push",
                     GetSceneObject().Path(), touched->Path());
        return;
    }
    // VelocityChange ignores mass: a light and a heavy enemy both gain the same speed.
    facade->Rigidbody->AddForce(GetTransform().Forward() * 15.0f, ForceMode::VelocityChange);
}
