#pragma once

#include "engine/core/FreeLists.h"
#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

#include <array>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace engine {

class World;

// Positions are in screen pixels with the origin at the bottom-left corner
// and y up, the same space the interface lays out in; the platform layer
// flips the window's top-down coordinates before pushing.
enum class PointerKind { Mouse, Touch };
enum class PointerPhase { Down, Moved, Up, Cancelled };
enum class MouseButton { Left, Right, Middle };

struct PointerEvent {
    PointerKind kind = PointerKind::Mouse;
    PointerPhase phase = PointerPhase::Down;
    // The finger for touches; 0 for the mouse.
    int id = 0;
    Vector2 position{0.0f};
    // Mouse only; Moved events carry Left.
    MouseButton button = MouseButton::Left;
};

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Up,
    Down,
    Left,
    Right,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    Count
};

struct KeyEvent {
    Key key = Key::Space;
    bool pressed = true;
};

// Stick axes read -1 to 1 with +y up (pushed away from the player); triggers 0 to 1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
enum class GamepadButton { South, East, West, North, Back, Start, LeftShoulder, RightShoulder, Count };

struct GamepadAxisEvent {
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0.0f;
};

struct GamepadButtonEvent {
    GamepadButton button = GamepadButton::South;
    bool pressed = true;
};

// The window went into the background (`focused` false) or came back. An
// input event like the others, so a recording keeps when play was paused for
// it and a replay pauses on the same frames.
struct FocusEvent {
    bool focused = true;
};

using InputEvent = std::variant<PointerEvent, KeyEvent, GamepadAxisEvent, GamepadButtonEvent, FocusEvent>;

// One world's input: a platform-neutral queue of pointer, keyboard and
// gamepad events. The app pushes what the window reports, tests push events
// directly; either way the events pushed before a frame are delivered at its
// input step (frame step 1) and describe that frame.
class Input : public WorldSystem {
public:
    explicit Input(World& world);

    // This world's input (the system of the input slot, made with the world).
    static Input& Of(World& world);

    // Queues an event for the next frame's input step.
    void Push(const InputEvent& event);
    // The events queued so far for the next frame's input step, in push order.
    const std::vector<InputEvent>& Queued() const { return queued; }
    // Drops the events queued so far (a replay's frame holds the recorded events only).
    void DiscardQueued() { queued.clear(); }

    void BeginFrame() override;

    // The events delivered this frame, in the order they were pushed.
    const std::vector<InputEvent>& FrameEvents() const { return frameEvents; }
    const std::vector<PointerEvent>& FramePointerEvents() const { return framePointerEvents; }

    bool KeyHeld(Key key) const { return keyHeld[Index(key)]; }
    // Whether a press (or release) of `key` was delivered this frame.
    bool KeyPressedThisFrame(Key key) const { return keyPressed[Index(key)]; }
    bool KeyReleasedThisFrame(Key key) const { return keyReleased[Index(key)]; }

    // The latest value of a gamepad axis (0 until one arrives).
    float Axis(GamepadAxis axis) const { return axes[Index(axis)]; }
    // Whether a press of `button` was delivered this frame.
    bool ButtonPressedThisFrame(GamepadButton button) const { return buttonPressed[Index(button)]; }

    // Whether the primary pointer went down this frame: a touch began or the
    // main (left) mouse button was pressed.
    bool PrimaryPointerWentDown() const { return primaryWentDown; }
    // Pointers held down at the end of this frame's events, by (kind, id).
    bool PointerHeld(PointerKind kind, int id) const { return heldPointers.contains({kind, id}); }
    std::optional<Vector2> PointerPosition(PointerKind kind, int id) const;

    // Game time stands still while the window is in the background: a lost
    // focus sets the time scale to 0 from the next frame on, and the focus
    // coming back restores the scale the game had.
    bool PausedForFocus() const { return pausedForFocus; }

private:
    template <typename E> static std::size_t Index(E value) { return static_cast<std::size_t>(value); }
    void Apply(const PointerEvent& event);
    void Apply(FocusEvent event);

    std::vector<InputEvent> queued;
    std::vector<InputEvent> frameEvents;
    std::vector<PointerEvent> framePointerEvents;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyHeld{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyPressed{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyReleased{};
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes{};
    std::array<bool, static_cast<std::size_t>(GamepadButton::Count)> buttonHeld{};
    std::array<bool, static_cast<std::size_t>(GamepadButton::Count)> buttonPressed{};
    // A pointer is held from each press to its release: the map's nodes come from FreeLists.
    std::map<std::pair<PointerKind, int>, Vector2, std::less<>,
             FreeListAllocator<std::pair<const std::pair<PointerKind, int>, Vector2>>>
        heldPointers;
    bool primaryWentDown = false;

    World& world;
    bool pausedForFocus = false;
    float scaleBeforePause = 1.0f;
};

} // namespace engine
