/*
 * Turns the events queued between frames into state that lasts one frame or longer. BeginFrame
 * takes over the queue, clears what describes a single frame, then applies the events in push
 * order. Held keys, held pointers and axis values carry over until a later event changes them,
 * while focus events act on the world's time scale.
 */
#include "engine/core/Input.h"

#include "engine/core/World.h"

namespace engine {

Input::Input(World& world) : world(world) {}

Input& Input::Of(World& world) {
    return world.System<Input>();
}

void Input::Push(const InputEvent& event) {
    queued.push_back(event);
}

void Input::BeginFrame() {
    frameEvents.clear();
    // The swap empties the queue and keeps both buffers' storage; an event pushed from here on
    // waits for the next frame.
    frameEvents.swap(queued);
    framePointerEvents.clear();
    keyPressed.fill(false);
    keyReleased.fill(false);
    buttonPressed.fill(false);
    primaryWentDown = false;
    for (const InputEvent& event : frameEvents) {
        if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
            Apply(*pointer);
        } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
            // A press and release within one frame leave the key not held, yet both its pressed
            // and released flags are set.
            keyHeld[Index(key->key)] = key->pressed;
            (key->pressed ? keyPressed : keyReleased)[Index(key->key)] = true;
        } else if (const auto* axis = std::get_if<GamepadAxisEvent>(&event)) {
            axes[Index(axis->axis)] = axis->value;
        } else if (const auto* button = std::get_if<GamepadButtonEvent>(&event)) {
            buttonHeld[Index(button->button)] = button->pressed;
            if (button->pressed) {
                buttonPressed[Index(button->button)] = true;
            }
        } else if (const auto* focus = std::get_if<FocusEvent>(&event)) {
            Apply(*focus);
        }
    }
}

void Input::Apply(FocusEvent event) {
    Time& time = world.GetTime();
    // The flag makes a repeated loss of focus do nothing; a second one would otherwise save 0 as
    // the scale to restore.
    if (!event.focused && !pausedForFocus) {
        scaleBeforePause = time.TimeScale();
        time.SetTimeScale(0.0f);
        pausedForFocus = true;
    } else if (event.focused && pausedForFocus) {
        time.SetTimeScale(scaleBeforePause);
        pausedForFocus = false;
    }
}

void Input::Apply(const PointerEvent& event) {
    // Only the main mouse button presses and drags; the others are kept in
    // the frame's events but hold no pointer.
    if (event.kind == PointerKind::Mouse && event.button != MouseButton::Left &&
        event.phase != PointerPhase::Moved) {
        framePointerEvents.push_back(event);
        return;
    }
    const std::pair key{event.kind, event.id};
    switch (event.phase) {
    case PointerPhase::Down:
        heldPointers[key] = event.position;
        primaryWentDown = true;
        break;
    case PointerPhase::Moved:
        // A move of a pointer that is not held, such as a hovering mouse, stores no position but
        // still joins the frame's pointer events.
        if (auto held = heldPointers.find(key); held != heldPointers.end()) {
            held->second = event.position;
        }
        break;
    case PointerPhase::Up:
    case PointerPhase::Cancelled:
        heldPointers.erase(key);
        break;
    }
    framePointerEvents.push_back(event);
}

std::optional<Vector2> Input::PointerPosition(PointerKind kind, int id) const {
    auto held = heldPointers.find({kind, id});
    if (held == heldPointers.end()) {
        return std::nullopt;
    }
    return held->second;
}

} // namespace engine
