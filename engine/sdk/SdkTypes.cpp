#include "engine/sdk/SdkTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/GameAnalyticsSdk.h"

namespace engine::sdk {

void RegisterSdkTypes() {
    RegisterType<AttributionSdk, Behaviour>("AttributionSdk");
    RegisterType<GameAnalyticsSdk, Behaviour>("GameAnalyticsSdk");
}

} // namespace engine::sdk
