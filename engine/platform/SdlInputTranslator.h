#pragma once

#include "engine/core/Input.h"

#include <optional>

union SDL_Event;

namespace engine {

// Turns SDL's events into the engine's input events. Positions become
// screen pixels from the bottom-left corner: the mouse is scaled from window
// points to drawable pixels and flipped; each touch finger is its own
// pointer (SDL's mouse events made up from touches are dropped, so a finger
// is never seen twice). Gamepad sticks are flipped to +y up.
class SdlInputTranslator {
public:
    // The window's size in points and in drawable pixels; call on every resize.
    void SetWindowSize(int widthPoints, int heightPoints, int widthPixels, int heightPixels);

    // The engine event for `event`, or none when it carries no input.
    std::optional<InputEvent> Translate(const SDL_Event& event) const;

    // The engine's key for an SDL scancode, or none for keys the game does not use.
    static std::optional<Key> KeyFor(int scancode);

private:
    Vector2 MousePixels(int x, int y) const;

    Vector2 points{1.0f};
    Vector2 pixels{1.0f};
};

} // namespace engine
