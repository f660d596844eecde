#pragma once

#include "engine/core/Behaviour.h"
#include "engine/sdk/AttributionConfig.h"

namespace engine::sdk {

// Stand-in for the install-attribution SDK: the component that carries it
// on a scene object, and its start call. Starting journals the settings
// (the app token only as a fingerprint); nothing is sent anywhere.
class AttributionSdk : public Behaviour {
public:
    using Reflected = engine::ReflectedClass<AttributionSdk, Behaviour>;
    // The component's own Start hook stays; the SDK's start call is the static one.
    using Behaviour::Start;
    // Starts the SDK once per run. A second start, or one without an app
    // token, is journalled as refused and changes nothing.
    static void Start(const AttributionConfig& config);
    static bool IsStarted();
    // Back to a never-started SDK (tests run many starts in one process).
    static void Reset();

private:
    inline static bool started = false;
};

} // namespace engine::sdk
