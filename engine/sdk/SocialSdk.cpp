/*
 * Imitates a social SDK by journalling its calls and running the game's callbacks on the spot.
 * Init stores the outcome and the hide callback in one shared state, which the own-screen calls
 * later use to tell the game that it is covered or shown again.
 */
#include "engine/sdk/SocialSdk.h"

#include "engine/sdk/Fingerprint.h"
#include "engine/sdk/Journal.h"

namespace engine::sdk {
namespace {

struct SocialState {
    bool initialized = false;
    bool initializationFails = false;
    SocialSdk::HideCallback onHide;
};

SocialState& State() {
    static SocialState state;
    return state;
}

void TellHide(bool isGameShown) {
    // Journalled before the callback runs, so that calls made from inside it appear after this
    // entry.
    Journal::Append("social", isGameShown ? "CloseOwnScreen" : "OpenOwnScreen",
                    {{"isGameShown", isGameShown}, {"hideCallback", static_cast<bool>(State().onHide)}});
    // A copy: the callback may replace itself by initialising again.
    if (SocialSdk::HideCallback onHide = State().onHide) {
        onHide(isGameShown);
    }
}

} // namespace

bool SocialSdk::IsInitialized() {
    return State().initialized;
}

void SocialSdk::Init(InitCallback onInitComplete, HideCallback onHide,
                     std::optional<std::string> authResponse) {
    SocialState& state = State();
    // The state is complete before onInitComplete runs, so the callback can query IsInitialized.
    // It is called after a failed initialisation too, and that query is how it learns the outcome.
    state.initialized = !state.initializationFails;
    state.onHide = std::move(onHide);
    Journal::Append("social", "Init",
                    {{"authResponse", authResponse ? Json(Fingerprint(*authResponse)) : Json(nullptr)},
                     {"initialized", state.initialized}});
    if (onInitComplete) {
        onInitComplete();
    }
}

void SocialSdk::ActivateApp() {
    Journal::Append("social", "ActivateApp", {{"initialized", State().initialized}});
}

void SocialSdk::LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                            const EventParameters& parameters) {
    Journal::Append("social", "LogAppEvent",
                    {{"eventName", eventName},
                     {"valueToSum", valueToSum ? Json(*valueToSum) : Json(nullptr)},
                     {"parameters", ToJson(parameters)},
                     {"initialized", State().initialized}});
}

void SocialSdk::SetInitializationFails(bool fails) {
    // Takes effect at the next Init; an SDK already initialised stays so.
    State().initializationFails = fails;
}

void SocialSdk::OpenOwnScreen() {
    TellHide(false);
}

void SocialSdk::CloseOwnScreen() {
    TellHide(true);
}

void SocialSdk::Reset() {
    // Also drops the hide callback and the switch that makes initialisation fail.
    State() = {};
}

} // namespace engine::sdk
