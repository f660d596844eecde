/*
 * Initialises the social-network SDK on waking, or only activates the app if it is already up, and
 * freezes game time while the game is hidden.
 */
#include "game/services/FacebookInit.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/SocialSdk.h"

void FacebookInit::Awake() {
    using engine::sdk::SocialSdk;
    if (SocialSdk::IsInitialized()) {
        SocialSdk::ActivateApp();
        return;
    }
    // The SDK keeps the callback; a handle, because this component may be gone when it answers.
    engine::Ref<FacebookInit> self(this);
    SocialSdk::Init(
        [self] {
            // An empty handle means the component was destroyed meanwhile, and the answer is
            // dropped.
            if (self) {
                self->InitCallback();
            }
        },
        &FacebookInit::OnHideGame);
}

void FacebookInit::InitCallback() {
    if (engine::sdk::SocialSdk::IsInitialized()) {
        engine::sdk::SocialSdk::ActivateApp();
    } else {
        engine::Log::Info("Failed to Initialize the Facebook SDK");
    }
}

void FacebookInit::OnHideGame(bool isGameShown) {
    // Static and without a component handle, so it can still run after this object is gone.
    if (engine::World* world = engine::World::TryCurrent()) {
        world->GetTime().SetTimeScale(isGameShown ? 1.0f : 0.0f);
    }
}
