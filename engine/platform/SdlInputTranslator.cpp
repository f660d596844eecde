/*
 * Converts one SDL event at a time into at most one engine event, keeping no state except the two
 * window sizes. Translate picks the case by event type, maps SDL's codes through the small lookup
 * functions and returns nothing when a lookup finds no match. Mouse positions depend on both sizes
 * and finger positions on the pixel size alone, so SetWindowSize has to run before pointer events
 * are translated.
 */
#include "engine/platform/SdlInputTranslator.h"

#include <SDL.h>
#include <algorithm>

namespace engine {
namespace {

// The largest signed 16-bit axis value; the smallest, -32768, is one greater in magnitude.
constexpr float StickRange = 32767.0f;

// Other buttons, such as the side buttons of a mouse, give none, and Translate then drops the
// event.
std::optional<MouseButton> ButtonFor(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

std::optional<GamepadAxis> AxisFor(Uint8 axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return GamepadAxis::RightTrigger;
    default:
        return std::nullopt;
    }
}

// Face buttons are named by position, with SDL's A at the bottom. Buttons not listed, such as the
// d-pad and the stick clicks, give none.
std::optional<GamepadButton> GamepadButtonFor(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    default:
        return std::nullopt;
    }
}

// Scales a raw reading to -1 ... 1: 16384 gives about 0.5. The clamp is there for -32768, which
// would otherwise come out slightly below -1. SDL's triggers report 0 to 32767, so they stay
// within 0 ... 1.
float AxisValue(GamepadAxis axis, Sint16 raw) {
    const float value = std::clamp(static_cast<float>(raw) / StickRange, -1.0f, 1.0f);
    // SDL's sticks point +y towards the player; the engine's point away.
    return axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY ? -value : value;
}

} // namespace

// Each side is at least 1, so a size of 0 cannot make MousePixels divide by zero.
void SdlInputTranslator::SetWindowSize(int widthPoints, int heightPoints, int widthPixels, int heightPixels) {
    points = {static_cast<float>(std::max(1, widthPoints)), static_cast<float>(std::max(1, heightPoints))};
    pixels = {static_cast<float>(std::max(1, widthPixels)), static_cast<float>(std::max(1, heightPixels))};
}

// Flips y in points, then scales to pixels. With 540 x 960 points and 1080 x 1920 pixels the scale
// is 2, so (100, 60) becomes (200, 1800).
Vector2 SdlInputTranslator::MousePixels(int x, int y) const {
    const Vector2 scale = pixels / points;
    return {static_cast<float>(x) * scale.x, (points.y - static_cast<float>(y)) * scale.y};
}

std::optional<Key> SdlInputTranslator::KeyFor(int scancode) {
    // SDL's letters are consecutive and the offset from A is carried over, so Key must list A to Z
    // in the same unbroken order: SDL_SCANCODE_C is 2 past A and gives the key 2 past Key::A.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + scancode - SDL_SCANCODE_A);
    }
    // SDL orders the digit row 1 ... 9, 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        // Digit1 to Digit9 must be consecutive in Key for the same reason.
        return static_cast<Key>(static_cast<int>(Key::Digit1) + scancode - SDL_SCANCODE_1);
    }
    switch (scancode) {
    case SDL_SCANCODE_0:
        return Key::Digit0;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
        return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    default:
        return std::nullopt;
    }
}

std::optional<InputEvent> SdlInputTranslator::Translate(const SDL_Event& event) const {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const std::optional<MouseButton> button = ButtonFor(event.button.button);
        if (event.button.which == SDL_TOUCH_MOUSEID || !button) {
            return std::nullopt;
        }
        return PointerEvent{PointerKind::Mouse,
                            event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, 0,
                            MousePixels(event.button.x, event.button.y), *button};
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return std::nullopt;
        }
        // A move belongs to no single button; Left only fills the field.
        return PointerEvent{PointerKind::Mouse, PointerPhase::Moved, 0,
                            MousePixels(event.motion.x, event.motion.y), MouseButton::Left};
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                   : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Moved;
        // SDL gives finger positions as fractions of the window from its top-left corner, so the
        // size in points plays no part. On 1080 x 1920 pixels, (0.25, 0.25) becomes (270, 1440).
        const Vector2 position{event.tfinger.x * pixels.x, (1.0f - event.tfinger.y) * pixels.y};
        return PointerEvent{PointerKind::Touch, phase, static_cast<int>(event.tfinger.fingerId), position,
                            MouseButton::Left};
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Repeats are dropped, so a key held down gives one press and, later, one release.
        if (event.key.repeat != 0) {
            return std::nullopt;
        }
        const std::optional<Key> key = KeyFor(event.key.keysym.scancode);
        if (!key) {
            return std::nullopt;
        }
        return KeyEvent{*key, event.type == SDL_KEYDOWN};
    }
    case SDL_CONTROLLERAXISMOTION: {
        const std::optional<GamepadAxis> axis = AxisFor(event.caxis.axis);
        if (!axis) {
            return std::nullopt;
        }
        return GamepadAxisEvent{*axis, AxisValue(*axis, event.caxis.value)};
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const std::optional<GamepadButton> button = GamepadButtonFor(event.cbutton.button);
        if (!button) {
            return std::nullopt;
        }
        return GamepadButtonEvent{*button, event.type == SDL_CONTROLLERBUTTONDOWN};
    }
    default:
        return std::nullopt;
    }
}

} // namespace engine
