#pragma once

#include "engine/core/Input.h"

namespace engine {

// One pointer as the event system reports it to a handler. Positions are in
// screen pixels (bottom-left origin, y up).
struct PointerEventData {
    PointerKind kind = PointerKind::Mouse;
    int id = 0;
    Vector2 position{0.0f};
    // Where this pointer went down.
    Vector2 pressPosition{0.0f};
};

// Implemented by components that take pointer presses (buttons, the
// joystick). The event system sends a press to the first active and enabled
// handler on the top-most raycast target's object or its ancestors; that
// handler then receives the pointer's drags and its release. A click
// follows the release when the pointer is released over the same handler.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*pointer*/) {}
    // Every move of a pressed pointer.
    virtual void OnDrag(const PointerEventData& /*pointer*/) {}
    // The pointer was released or cancelled.
    virtual void OnPointerUp(const PointerEventData& /*pointer*/) {}
    virtual void OnPointerClick(const PointerEventData& /*pointer*/) {}
    // Whether a press makes this handler's object the selected object.
    virtual bool SelectsOnPress() const { return false; }
};

} // namespace engine
