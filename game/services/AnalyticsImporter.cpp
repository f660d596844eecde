/*
 * Brings up the analytics services one after another from Start, creating the scene objects that
 * carry their components. Attribution and social-network objects are marked to outlive the scene,
 * while the game-analytics object is reused if one is already loaded.
 */
#include "game/services/AnalyticsImporter.h"
#include "engine/core/TypeBuilder.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/SetupError.h"
#include "engine/core/World.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "game/services/FacebookInit.h"

void AnalyticsImporter::Describe(engine::TypeBuilder<AnalyticsImporter>& type) {
    type.Field("gameAnalyticsPrefab", &AnalyticsImporter::gameAnalyticsPrefab);
    type.Field("_androidToken", &AnalyticsImporter::_androidToken);
    type.Field("_iosToken", &AnalyticsImporter::_iosToken);
}

void AnalyticsImporter::Start() {
    // Game analytics comes last, so a missing template throws only after the other two have been
    // started.
    InitAdjust(_androidToken);
    InitFacebook();
    InitGameAnalytics();
}

void AnalyticsImporter::InitAdjust(const std::string& adjustAppToken) {
    if (adjustAppToken.empty()) {
        return;
    }
    using namespace engine::sdk;
    // The configuration is completed before Start receives it, and the carrier object exists by
    // then.
    AttributionConfig config(adjustAppToken, AttributionEnvironment::Production, true);
    config.SetLogLevel(AttributionLogLevel::Info);
    config.SetSendInBackground(true);
    engine::SceneObject& carrier = GetWorld().CreateObject("Adjust");
    carrier.AddComponent<AttributionSdk>();
    GetWorld().DontDestroyOnLoad(carrier);
    AttributionSdk::Start(config);
}

void AnalyticsImporter::InitFacebook() {
    engine::SceneObject& holder = GetWorld().CreateObject("FacebookInit");
    holder.AddComponent<FacebookInit>();
    GetWorld().DontDestroyOnLoad(holder);
}

void AnalyticsImporter::InitGameAnalytics() {
    // Looking first avoids a second copy when a component is already loaded; in that case an unset
    // template is not an error either.
    if (GetWorld().FindObjectOfType<engine::sdk::GameAnalyticsSdk>() == nullptr) {
        if (!gameAnalyticsPrefab) {
            throw engine::SetupError(GetSceneObject().Path() +
                                     ": AnalyticsImporter needs its gameAnalyticsPrefab template set");
        }
        engine::Instantiate(GetWorld(), *gameAnalyticsPrefab).SetActive(true);
    }
    // Runs after the lookup or placement, so a component has been found or a copy placed by then.
    engine::sdk::GameAnalyticsSdk::Initialize();
}
