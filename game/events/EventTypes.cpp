#include "game/events/EventTypes.h"

#include "game/events/BoostActiveGameEvent.h"
#include "game/events/GameEventListener.h"

void RegisterEventTypes() {
    engine::RegisterType<GameEvent, engine::DataAsset>("GameEvent");
    engine::RegisterType<GameEventListener, engine::Behaviour>("GameEventListener");
    engine::RegisterType<BoostActiveData>("BoostActiveData");
    engine::RegisterType<BoostActiveGameEvent, engine::DataAsset>("BoostActiveGameEvent");
    engine::RegisterType<BoostActiveGameEventListener, engine::Behaviour>("BoostActiveGameEventListener");
}
