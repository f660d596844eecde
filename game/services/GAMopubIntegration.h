#pragma once

#include "engine/sdk/GameAnalyticsSdk.h"

// The game-analytics SDK's way to hear of advertising impressions. The game
// carries no advertising SDK, so no impression is ever reported.
class GAMopubIntegration {
public:
    // Ignores `callback`.
    static void ListenForImpressions(engine::sdk::GameAnalyticsSdk::ImpressionCallback callback);
};
