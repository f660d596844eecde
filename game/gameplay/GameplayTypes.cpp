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
    engine::RegisterType<InteractableItem, engine::Component>("InteractableItem");
    engine::RegisterType<Magnet, engine::Behaviour>("Magnet");
    engine::RegisterType<RagdollData>("RagdollData");
    engine::RegisterType<RagdollHandler, engine::Behaviour>("RagdollHandler");
    engine::RegisterType<RagdollDrop, engine::Behaviour>("RagdollDrop");
}
