#include "game/gameplay/GameplayTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/fx/FxTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/render/RenderTypes.h"
#include "game/gameplay/Destroyer.h"
#include "game/gameplay/InteractableItem.h"
#include "game/gameplay/Magnet.h"
#include "game/gameplay/RagdollDrop.h"
#include "game/gameplay/RagdollHandler.h"

void RegisterGameplayTypes() {
    engine::RegisterAnimTypes();
    engine::RegisterFxTypes();
    engine::RegisterNavTypes();
    engine::RegisterRenderTypes();
    engine::RegisterType<Destroyer>("Destroyer");
    engine::RegisterType<InteractableItem>("InteractableItem");
    engine::RegisterType<Magnet>("Magnet");
    engine::RegisterType<RagdollData>("RagdollData");
    engine::RegisterType<RagdollHandler>("RagdollHandler");
    engine::RegisterType<RagdollDrop>("RagdollDrop");
}
