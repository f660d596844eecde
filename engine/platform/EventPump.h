#pragma once

#include "engine/platform/GamepadHub.h"
#include "engine/platform/SdlInputTranslator.h"

#include <functional>

namespace engine {

class Window;
class World;

// What the window asked of the app during one pump.
struct WindowRequests {
    // The window was closed or Escape pressed.
    bool quit = false;
    // F12: write a screenshot.
    bool screenshot = false;
    // F1: show or hide the debug overlay.
    bool toggleOverlay = false;
};

// Drains SDL's event queue once per frame: input events go into the
// world's input queue (focus changes among them, which pause game time), the
// window's size into the screen, F11 toggles fullscreen, and hot-plugged
// gamepads open and close. In a browser, Escape and F11 stay the browser's.
class EventPump {
public:
    explicit EventPump(Window& window);

    WindowRequests Pump(World& world);

    // Sees every event before the game does; returning true keeps the event
    // from the game (the debug overlay takes the pointer over its panels).
    using Listener = std::function<bool(const union SDL_Event&)>;
    void SetListener(Listener value) { listener = std::move(value); }

private:
    void Handle(const union SDL_Event& event, World& world, WindowRequests& requests);
    void OnWindowEvent(const union SDL_Event& event, World& world);
    void UpdateSize(World& world);

    Window& window;
    SdlInputTranslator translator;
    GamepadHub gamepads;
    Listener listener;
};

} // namespace engine
