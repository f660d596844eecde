/*
 * Describes the sdk module: its name, and the function that registers the two analytics SDK types
 * under their own names.
 */
#include "engine/sdk/SdkModule.h"

#include "engine/core/TypeBuilder.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/GameAnalyticsSdk.h"

namespace engine::sdk {
namespace {

void RegisterSdkTypes() {
    RegisterType<AttributionSdk>("AttributionSdk");
    RegisterType<GameAnalyticsSdk>("GameAnalyticsSdk");
}

} // namespace

Module SdkModule() {
    return {"sdk", &RegisterSdkTypes, {}};
}

} // namespace engine::sdk
