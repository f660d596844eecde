/*
 * Registers the event channel and listener classes with the engine under the names given here, the
 * plain pair first and the boost classes after it.
 */
#include "game/events/EventTypes.h"
#include "engine/core/TypeBuilder.h"

#include "game/events/BoostActiveGameEvent.h"
#include "game/events/GameEventListener.h"

void RegisterEventTypes() {
    engine::RegisterType<GameEvent>("GameEvent");
    engine::RegisterType<GameEventListener>("GameEventListener");
    engine::RegisterType<BoostActiveData>("BoostActiveData");
    engine::RegisterType<BoostActiveGameEvent>("BoostActiveGameEvent");
    engine::RegisterType<BoostActiveGameEventListener>("BoostActiveGameEventListener");
}
