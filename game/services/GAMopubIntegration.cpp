/*
 * Discards the callback it is handed: nothing is stored or called.
 */
#include "game/services/GAMopubIntegration.h"

void GAMopubIntegration::ListenForImpressions(engine::sdk::GameAnalyticsSdk::ImpressionCallback) {}
