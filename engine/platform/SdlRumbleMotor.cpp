#include "engine/platform/SdlRumbleMotor.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>

namespace engine {

SdlRumbleMotor::SdlRumbleMotor(SDL_GameController* controller) : controller(controller) {}

SdlRumbleMotor::~SdlRumbleMotor() {
    // After SDL_Quit the controller is already closed and freed.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        SDL_GameControllerClose(controller);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

std::unique_ptr<SdlRumbleMotor> SdlRumbleMotor::OpenFirstWithRumble() {
    // Counted by SDL: every successful init here is matched by the quit in the
    // destructor or below.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("haptics: game controllers unavailable ({})", SDL_GetError());
        return nullptr;
    }
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) {
            continue;
        }
        SDL_GameController* candidate = SDL_GameControllerOpen(index);
        if (candidate == nullptr) {
            continue;
        }
        if (SDL_GameControllerHasRumble(candidate) == SDL_TRUE) {
            return std::make_unique<SdlRumbleMotor>(candidate);
        }
        SDL_GameControllerClose(candidate);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return nullptr;
}

void SdlRumbleMotor::Rumble(float lowFrequency, float highFrequency, std::uint32_t durationMilliseconds) {
    const auto strength = [](float value) {
        return static_cast<Uint16>(std::clamp(value, 0.0f, 1.0f) * 65535.0f);
    };
    // A pad unplugged mid-run just stops rumbling; nothing to report per pulse.
    SDL_GameControllerRumble(controller, strength(lowFrequency), strength(highFrequency),
                             durationMilliseconds);
}

std::string SdlRumbleMotor::Name() const {
    const char* name = SDL_GameControllerName(controller);
    return name != nullptr ? name : "gamepad";
}

} // namespace engine
