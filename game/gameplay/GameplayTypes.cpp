/*
 * Registers the gameplay component classes with the engine, each under a string equal to its class
 * name. All the work is done in one function that runs straight through and keeps no state of its
 * own, so nothing is registered from here until it is called.
 */
#include "game/gameplay/GameplayTypes.h"
#include "engine/core/TypeBuilder.h"

#include "game/gameplay/BoxController.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/Destroyer.h"
#include "game/gameplay/EnemyController.h"
#include "game/gameplay/EnemyFacade.h"
#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/EnvBox.h"
#include "game/gameplay/GlassFracture.h"
#include "game/gameplay/ShardBurst.h"
#include "game/gameplay/Splash.h"
#include "game/gameplay/InteractableItem.h"
#include "game/gameplay/Magnet.h"
#include "game/gameplay/MagnetAreaController.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PoweredMagnetAreaController.h"
#include "game/gameplay/RagdollDrop.h"
#include "game/gameplay/RagdollHandler.h"
#include "game/gameplay/RealMagnetConroller.h"

// A new component needs its header included above and a line here. RagdollData has no header of
// its own name in the list, so its definition has to come in through one of the others. The
// function has no guard against a second call.
void RegisterGameplayTypes() {
    engine::RegisterType<Destroyer>("Destroyer");
    engine::RegisterType<InteractableItem>("InteractableItem");
    engine::RegisterType<Magnet>("Magnet");
    engine::RegisterType<RagdollData>("RagdollData");
    engine::RegisterType<RagdollHandler>("RagdollHandler");
    engine::RegisterType<RagdollDrop>("RagdollDrop");
    engine::RegisterType<CameraController>("CameraController");
    engine::RegisterType<PlayerController>("PlayerController");
    engine::RegisterType<EnemyPackController>("EnemyPackController");
    engine::RegisterType<EnemyController>("EnemyController");
    engine::RegisterType<EnemyFacade>("EnemyFacade");
    engine::RegisterType<BoxController>("BoxController");
    engine::RegisterType<MagnetAreaController>("MagnetAreaController");
    engine::RegisterType<PoweredMagnetAreaController>("PoweredMagnetAreaController");
    engine::RegisterType<RealMagnetConroller>("RealMagnetConroller");
    engine::RegisterType<EnvBox>("EnvBox");
    engine::RegisterType<GlassFracture>("GlassFracture");
    engine::RegisterType<ShardBurst>("ShardBurst");
    engine::RegisterType<Splash>("Splash");
}
