/*
 * Forwards app events straight to the social-network SDK; std::nullopt stands for the absent
 * value.
 */
#include "game/services/FacebookEventHandler.h"

#include "engine/sdk/SocialSdk.h"

void FacebookEventHandler::SendEvent(const std::string& eventName,
                                     const engine::sdk::EventParameters& parameters) {
    engine::sdk::SocialSdk::LogAppEvent(eventName, std::nullopt, parameters);
}
