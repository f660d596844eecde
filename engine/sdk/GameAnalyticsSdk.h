#pragma once

#include "engine/core/Behaviour.h"

#include <functional>
#include <string>

namespace engine::sdk {

// Stand-in for the game-analytics SDK: the component a scene carries it on
// (placed from a template) and its initialise call, which also subscribes
// to every registered source of advertising-impression reports. Calls and
// reports are journalled; nothing is sent anywhere.
class GameAnalyticsSdk : public Behaviour {
public:
    using Reflected = engine::ReflectedClass<GameAnalyticsSdk, Behaviour>;
    // Receives one impression report (the ad network's JSON text).
    using ImpressionCallback = std::function<void(const std::string& report)>;
    // Subscribes a callback to a source's impression reports.
    using ImpressionSource = std::function<void(ImpressionCallback)>;

    // Initialises once per run; a second call is journalled as refused.
    static void Initialize();
    static bool IsInitialized();
    // Registers (or replaces, by name) a source Initialize subscribes to.
    static void AddImpressionSource(const std::string& name, ImpressionSource subscribe);
    // Back to a never-initialised SDK; registered sources stay.
    static void Reset();

private:
    inline static bool initialized = false;
};

} // namespace engine::sdk
