#pragma once

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflected.h"

#include <string>

// Starts the three analytics SDKs before its first frame, in this order:
// attribution (skipped without a token), social network, game analytics.
// Nothing waits for a service to finish starting.
class AnalyticsImporter : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<AnalyticsImporter, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<AnalyticsImporter>& type);

    void Start() override;

    // Starts the attribution SDK with `adjustAppToken` in production, info
    // logging and background sending, carried by a new object "Adjust" that
    // survives scene loads. An empty token does nothing.
    void InitAdjust(const std::string& adjustAppToken);
    // Creates the object "FacebookInit" (surviving scene loads), whose
    // component starts the social-network SDK as it is attached.
    void InitFacebook();
    // Places a copy of `gameAnalyticsPrefab` unless a game-analytics
    // component is already loaded, then initialises the SDK either way.
    void InitGameAnalytics();

    // Carries the game-analytics SDK's component.
    engine::AssetRef<engine::Template> gameAnalyticsPrefab;

private:
    // The attribution app token (a secret: never logged or journalled).
    std::string _androidToken;
    // The other mobile platform's token; not passed on here.
    std::string _iosToken;
};
