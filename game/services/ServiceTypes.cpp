/*
 * Makes the service components known to the engine and gives the game-analytics SDK its impression
 * source. The strings are the registered names and do not follow a renamed class.
 * GAMopubIntegration is not a component, so only the address of its static function is handed
 * over.
 */
#include "game/services/ServiceTypes.h"

#include "engine/core/TypeBuilder.h"
#include "game/services/AnalyticsImporter.h"
#include "game/services/FacebookEventHandler.h"
#include "game/services/FacebookEventHandlerTestUsage.h"
#include "game/services/FacebookInit.h"
#include "game/services/GAMopubIntegration.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"

void RegisterServiceTypes() {
    engine::RegisterType<HapticManager>("HapticManager");
    engine::RegisterType<SoundManager>("SoundManager");
    engine::RegisterType<AnalyticsImporter>("AnalyticsImporter");
    engine::RegisterType<FacebookInit>("FacebookInit");
    engine::RegisterType<FacebookEventHandler>("FacebookEventHandler");
    engine::RegisterType<FacebookEventHandlerTestUsage>("FacebookEventHandlerTestUsage");
    engine::sdk::GameAnalyticsSdk::AddImpressionSource("MoPub", &GAMopubIntegration::ListenForImpressions);
}
