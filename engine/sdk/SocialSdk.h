#pragma once

#include "engine/sdk/BoxedValue.h"

#include <functional>
#include <optional>
#include <string>

namespace engine::sdk {

// Stand-in for the social-network SDK. Initialisation completes at once, on
// the calling (main) thread, unless a test asked it to fail. Every call is
// journalled; nothing is sent anywhere.
class SocialSdk {
public:
    using InitCallback = std::function<void()>;
    // Told false when the SDK's own screens cover the game, true when they are gone.
    using HideCallback = std::function<void(bool isGameShown)>;

    static bool IsInitialized();
    // Initialises and then calls `onInitComplete` (IsInitialized tells how it
    // went). `onHide` is kept for the SDK's screens. An authentication
    // response is a secret and is journalled as a fingerprint only.
    static void Init(InitCallback onInitComplete, HideCallback onHide,
                     std::optional<std::string> authResponse = std::nullopt);
    // Tells the SDK that the app came to the foreground.
    static void ActivateApp();
    // Records an app event: its name, an optional value to sum and its parameters.
    static void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                            const EventParameters& parameters);

    // Makes the next initialisations fail (or succeed again).
    static void SetInitializationFails(bool fails);
    // What the SDK does when its own screen opens over the game and closes
    // again: calls the hide callback with false, then with true.
    static void OpenOwnScreen();
    static void CloseOwnScreen();
    // Back to a never-initialised SDK without callbacks.
    static void Reset();
};

} // namespace engine::sdk
