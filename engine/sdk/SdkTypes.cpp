/*
 * Hands both SDK components to the type registry under names equal to their class names.
 */
#include "engine/sdk/SdkTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/GameAnalyticsSdk.h"

namespace engine::sdk {

void RegisterSdkTypes() {
    RegisterType<AttributionSdk>("AttributionSdk");
    RegisterType<GameAnalyticsSdk>("GameAnalyticsSdk");
}

} // namespace engine::sdk
