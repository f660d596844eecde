#pragma once

#include <map>

struct _SDL_GameController;

namespace engine {

// Keeps every connected gamepad open, so that SDL reports its sticks and
// buttons, and follows hot-plugging: a pad connected or removed mid-run
// opens or closes, and the haptics device is chosen again (rumble on a pad
// that has it, else silence).
class GamepadHub {
public:
    // Opens the pads connected now. Starts SDL's game-controller subsystem.
    GamepadHub();
    ~GamepadHub();
    GamepadHub(const GamepadHub&) = delete;
    GamepadHub& operator=(const GamepadHub&) = delete;

    // SDL_CONTROLLERDEVICEADDED carries a device index.
    void OnAdded(int deviceIndex);
    // SDL_CONTROLLERDEVICEREMOVED carries an instance id.
    void OnRemoved(int instanceId);
    int Connected() const { return static_cast<int>(open.size()); }

private:
    bool started = false;
    std::map<int, _SDL_GameController*> open;
};

} // namespace engine
