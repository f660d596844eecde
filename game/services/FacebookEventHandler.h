#pragma once

#include "engine/sdk/BoxedValue.h"
#include "game/frame/Singleton.h"

#include <string>

// Hands the game's app events to the social-network SDK.
class FacebookEventHandler : public Singleton<FacebookEventHandler> {
public:
    using Reflected = engine::ReflectedClass<FacebookEventHandler, engine::Behaviour>;
    // Logs the event `eventName` with `parameters` unchanged and no value to sum.
    void SendEvent(const std::string& eventName, const engine::sdk::EventParameters& parameters);
};
