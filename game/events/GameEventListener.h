#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflected.h"
#include "game/events/GameEvent.h"
#include "game/events/GameEventResponse.h"

// Answers a GameEvent while enabled by running its response list, at once
// or `_delay` seconds of game time after each raise.
class GameEventListener : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<GameEventListener, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<GameEventListener>& type);

    GameEventResponse Response;

    // The callback registered with the channel.
    void OnEventRaised();

    void OnEnable() override;
    void OnDisable() override;

    void SetEvent(engine::AssetRef<GameEvent> channel) { _event = std::move(channel); }
    void SetDelay(float seconds) { _delay = seconds < 0.0f ? 0.0f : seconds; }

private:
    engine::Routine LateEventRaised();

    engine::AssetRef<GameEvent> _event;
    float _delay = 0.0f;
};
