/*
 * Empties SDL's event queue into the world's input and collects what the app itself must do as
 * WindowRequests. Pump refreshes the window size first, because the translator needs it to place
 * pointer positions. Each event then passes the listener, is handled here if it concerns the
 * window or a gamepad's connection, and otherwise goes through the translator into Input.
 */
#include "engine/platform/EventPump.h"

#include "engine/audio/Audio.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"

#include <SDL.h>

namespace engine {

EventPump::EventPump(Window& window) : window(window) {}

WindowRequests EventPump::Pump(World& world) {
    UpdateSize(world);
    WindowRequests requests;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event, world, requests);
    }
    return requests;
}

void EventPump::UpdateSize(World& world) {
    int widthPoints = 0;
    int heightPoints = 0;
    SDL_GetWindowSize(window.Handle(), &widthPoints, &heightPoints);
    // Points and pixels differ on high-density displays, for example 800x600 points on 1600x1200
    // pixels, so the translator gets both.
    translator.SetWindowSize(widthPoints, heightPoints, window.PixelWidth(), window.PixelHeight());
    Screen& screen = Screen::Of(world);
    if (screen.Width() != window.PixelWidth() || screen.Height() != window.PixelHeight()) {
        screen.SetSize(window.PixelWidth(), window.PixelHeight());
    }
}

void EventPump::Handle(const SDL_Event& event, World& world, WindowRequests& requests) {
    // An event the listener keeps goes no further: no shortcut, no sound start and no game input.
    if (listener && listener(event)) {
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        requests.quit = true;
        return;
    case SDL_WINDOWEVENT:
        OnWindowEvent(event, world);
        return;
    case SDL_CONTROLLERDEVICEADDED:
        gamepads.OnAdded(event.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        gamepads.OnRemoved(event.cdevice.which);
        return;
    case SDL_FINGERDOWN:
    case SDL_MOUSEBUTTONDOWN:
        // Browsers hold sound back until a gesture; the first press lets it start.
        Audio::OnFirstGesture();
        // Leaves the switch without returning, so the press still reaches the game below.
        break;
    case SDL_KEYDOWN:
        // Key repeats are skipped, so holding F1 asks for one toggle and not a stream of them.
        if (event.key.repeat == 0) {
            switch (event.key.keysym.scancode) {
#if !defined(__EMSCRIPTEN__)
            // A page is left and made fullscreen by the browser itself, not by the game.
            case SDL_SCANCODE_F11:
                window.ToggleFullscreen();
                break;
#endif
            case SDL_SCANCODE_F1:
                requests.toggleOverlay = true;
                break;
            case SDL_SCANCODE_F12:
                requests.screenshot = true;
                break;
            default:
                break;
            }
        }
        break;
    default:
        break;
    }
    if (const std::optional<InputEvent> input = translator.Translate(event)) {
        Input::Of(world).Push(*input);
    }
}

void EventPump::OnWindowEvent(const SDL_Event& event, World& world) {
    if (event.window.windowID != window.Id()) {
        return;
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Input::Of(world).Push(FocusEvent{false});
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Input::Of(world).Push(FocusEvent{true});
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Done at once, so that pointer events later in the same pump are scaled with the new
        // size.
        UpdateSize(world);
        break;
    default:
        break;
    }
}

} // namespace engine
