#include "game/services/ServiceTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/sdk/SdkTypes.h"
#include "game/services/AnalyticsImporter.h"
#include "game/services/FacebookEventHandler.h"
#include "game/services/FacebookEventHandlerTestUsage.h"
#include "game/services/FacebookInit.h"
#include "game/services/GAMopubIntegration.h"
#include "game/services/HapticManager.h"

void RegisterServiceTypes() {
    engine::sdk::RegisterSdkTypes();
    engine::RegisterType<HapticManager, engine::Behaviour>("HapticManager");
    engine::RegisterType<AnalyticsImporter, engine::Behaviour>("AnalyticsImporter");
    engine::RegisterType<FacebookInit, engine::Behaviour>("FacebookInit");
    engine::RegisterType<FacebookEventHandler, engine::Behaviour>("FacebookEventHandler");
    engine::RegisterType<FacebookEventHandlerTestUsage, engine::Behaviour>("FacebookEventHandlerTestUsage");
    engine::sdk::GameAnalyticsSdk::AddImpressionSource("MoPub", &GAMopubIntegration::ListenForImpressions);
}
