#pragma once

#include "engine/core/Behaviour.h"

// Starts the social-network SDK when it is created: reports app activation
// when the SDK is already initialised, otherwise initialises it with
// InitCallback and the hide callback. No retry on failure.
class FacebookInit : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<FacebookInit, engine::Behaviour>;
    void Awake() override;

    // Reports app activation when the SDK came up; logs the failure otherwise.
    void InitCallback();
    // Stops game time while the SDK's own screens cover the game (time scale
    // 0), and lets it run again (1) once the game is shown.
    static void OnHideGame(bool isGameShown);
};
