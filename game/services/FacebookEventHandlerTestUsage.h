#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflected.h"

// A sample of sending level events by hand, from interface controls: the
// level number is a designer setting.
class FacebookEventHandlerTestUsage : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<FacebookEventHandlerTestUsage, engine::Behaviour>;
    struct EventNames {
        static constexpr const char* LEVEL_START = "Level Started";
        static constexpr const char* LEVEL_COMPLETE = "Level Completed";
    };
    struct EventParameters {
        static constexpr const char* LEVEL = "level";
    };

    static void Describe(engine::TypeBuilder<FacebookEventHandlerTestUsage>& type);

    // Sends "Level Started" with "level" = _currentLevelNo.
    void OnLevelLoad();
    // Sends "Level Completed" with "level" = _currentLevelNo.
    void OnLevelComplete();

private:
    void Send(const char* eventName);

    int _currentLevelNo = 0;
};
