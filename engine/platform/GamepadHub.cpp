/*
 * Holds one open controller per instance id, from its added event until its removed event or the
 * hub's end. After either change the haptics device is chosen again. If the subsystem did not
 * start, the map stays empty and both handlers do nothing.
 */
#include "engine/platform/GamepadHub.h"

#include "engine/core/Log.h"
#include "engine/platform/GamepadRumble.h"

#include <SDL.h>

namespace engine {

GamepadHub::GamepadHub() {
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started) {
        Log::Warning("gamepads unavailable: {}", SDL_GetError());
        return;
    }
    // Connected pads arrive as SDL_CONTROLLERDEVICEADDED events at the first poll.
}

GamepadHub::~GamepadHub() {
    if (!started) {
        return;
    }
    // Pads are closed before the subsystem quits, while their handles are still valid.
    for (const auto& [id, controller] : open) {
        SDL_GameControllerClose(controller);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadHub::OnAdded(int deviceIndex) {
    if (!started || !SDL_IsGameController(deviceIndex)) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad already held is skipped: opening it again would raise SDL's open count, with only one
    // close to match it.
    if (open.contains(id)) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning("gamepad {} cannot be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    open[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info("gamepad connected: {}", name != nullptr ? name : "unnamed");
    UseConnectedGamepadForHaptics();
}

void GamepadHub::OnRemoved(int instanceId) {
    const auto found = open.find(instanceId);
    if (found == open.end()) {
        return;
    }
    SDL_GameControllerClose(found->second);
    open.erase(found);
    Log::Info("gamepad disconnected");
    UseConnectedGamepadForHaptics();
}

} // namespace engine
