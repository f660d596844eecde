/*
 * Builds a channel, a response list and a listener from the typed event templates for a payload
 * without fields. Invoking the channel reaches each enabled listener, which runs its responses at
 * once or after its delay.
 */
#pragma once

#include "engine/assets/ResponseList.h"
#include "engine/core/TypeBuilder.h"
#include "game/events/BaseGameEvent.h"
#include "game/events/BaseGameEventListener.h"

// The boost payload: it carries nothing but the occurrence.
struct BoostActiveData {
    static void Describe(engine::TypeBuilder<BoostActiveData>&) {}
};

class BoostActiveGameEvent : public BaseGameEvent<BoostActiveData> {
public:
    using Reflected = engine::ReflectedClass<BoostActiveGameEvent, engine::DataAsset>;
    static void Describe(engine::TypeBuilder<BoostActiveGameEvent>& type) {
        type.Menu("TarvelCore/Events/BoostActiveEvent", "BoostActiveEvent");
    }
};

class BoostActiveGameEventResponse : public engine::ResponseListOf<BoostActiveData> {};

// Needs no Describe of its own: the inherited template declares the event, delay and response
// fields.
class BoostActiveGameEventListener
    : public BaseGameEventListener<BoostActiveData, BoostActiveGameEvent, BoostActiveGameEventResponse> {
public:
    using Reflected = engine::ReflectedClass<BoostActiveGameEventListener, engine::Behaviour>;
};
