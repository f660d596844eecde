/*
 * Gives the reflection system the channel's menu entry and its callable Invoke.
 */
#include "game/events/GameEvent.h"
#include "engine/core/TypeBuilder.h"

void GameEvent::Describe(engine::TypeBuilder<GameEvent>& type) {
    type.Menu("TarvelCore/Events/GameEvent", "Game Event");
    type.Method("Invoke", &GameEvent::Invoke);
}
