#include "game/gameplay/GameplayTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/nav/NavTypes.h"
#include "game/gameplay/InteractableItem.h"
#include "game/gameplay/Magnet.h"
#include "game/gameplay/RagdollDrop.h"
#include "game/gameplay/RagdollHandler.h"

void RegisterGameplayTypes() {
    engine::RegisterAnimTypes();
    engine::RegisterNavTypes();
    engine::RegisterType<InteractableItem>("InteractableItem");
    engine::RegisterType<Magnet>("Magnet");
    engine::RegisterType<RagdollData>("RagdollData");
    engine::RegisterType<RagdollHandler>("RagdollHandler");
    engine::RegisterType<RagdollDrop>("RagdollDrop");
}
