/*
 * Turns the autopilot's decisions into pointer events on a single touch, pointer 0. Steering puts
 * the finger down at an anchor on one call and drags it relative to that anchor on later ones,
 * until Lift ends the touch. Taps use the same pointer, so a steering touch is lifted before a tap
 * begins.
 */
#include "game/play/Autopilot.h"

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/SetupError.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/MagnetAreaController.h"

#include <cmath>

// The autopilot's finger: taps, the touch that steers the joystick, lifting and holding it.
namespace lodestone {

using engine::Vector2;
using engine::Vector3;

bool Autopilot::TapButtonOn(engine::World& world, const engine::SceneObject& panel) {
    engine::Input& input = engine::Input::Of(world);
    // The second call only finishes the pending tap, at the stored point; the panel is not looked
    // at again.
    if (tapping) {
        input.Push(engine::PointerEvent{engine::PointerKind::Touch, engine::PointerPhase::Up, 0, *tapping});
        tapping.reset();
        return true;
    }
    Lift(world);
    const engine::Button* button = panel.GetComponentInChildren<engine::Button>();
    const auto* rect =
        button != nullptr ? dynamic_cast<const engine::RectTransform*>(&button->GetTransform()) : nullptr;
    const engine::Canvas* canvas = rect != nullptr ? rect->RootCanvas() : nullptr;
    if (canvas == nullptr) {
        return false;
    }
    tapping = canvas->CanvasToScreen(rect->DisplayedRect().Center());
    input.Push(engine::PointerEvent{engine::PointerKind::Touch, engine::PointerPhase::Down, 0, *tapping});
    return true;
}

void Autopilot::Steer(engine::World& world, Vector3 direction, float deflection) {
    const Vector2 screen = engine::Screen::Of(world).Size();
    engine::Input& input = engine::Input::Of(world);
    if (!touching) {
        // A thumb's place on a phone: the middle of the lower third.
        anchor = {screen.x * 0.5f, screen.y * 0.3f};
        input.Push(engine::PointerEvent{engine::PointerKind::Touch, engine::PointerPhase::Down, 0, anchor});
        touching = true;
        // The first call only presses; the direction takes effect from the next call, once there
        // is an anchor to drag from.
        return;
    }
    const Vector2 flat{direction.x, direction.z};
    // A zero vector cannot be normalised, so the finger stays where it is.
    if (glm::length(flat) < 1e-4f) {
        return;
    }
    // A full deflection drags far past the joystick's rim, so it reads full along the way.
    const float reach = deflection < 1.0f ? JoystickRadius(world) * deflection : screen.x * 0.25f;
    position = anchor + glm::normalize(flat) * reach;
    input.Push(engine::PointerEvent{engine::PointerKind::Touch, engine::PointerPhase::Moved, 0, position});
}

float Autopilot::JoystickRadius(engine::World& world) {
    const engine::Joystick* stick = world.FindObjectOfType<engine::Joystick>();
    const engine::RectTransform* background = stick != nullptr ? stick->Background() : nullptr;
    const engine::Canvas* canvas = background != nullptr ? background->RootCanvas() : nullptr;
    if (canvas == nullptr) {
        throw engine::SetupError("the bot found no on-screen joystick with a background on a canvas");
    }
    // A background 200 wide at scale 0.5 gives 50 canvas units, which the canvas then converts to
    // pixels. Taking the converted x as a length relies on canvas x 0 lying at screen x 0.
    const float radius = background->Size().x * 0.5f * std::abs(background->LocalScale().x);
    return canvas->CanvasToScreen({radius, 0.0f}).x;
}

void Autopilot::Lift(engine::World& world) {
    if (!touching) {
        return;
    }
    engine::Input::Of(world).Push(
        engine::PointerEvent{engine::PointerKind::Touch, engine::PointerPhase::Up, 0, position});
    touching = false;
    // Counts a throw only if the magnet holds something at the moment of release; lifting an idle
    // finger returns earlier and counts nothing.
    if (MagnetAreaController::objTaken) {
        ++throws;
    }
}

void Autopilot::Hold(engine::World& world) {
    // Once the finger is back at the anchor, repeated calls push no further events.
    if (touching && position != anchor) {
        position = anchor;
        engine::Input::Of(world).Push(
            engine::PointerEvent{engine::PointerKind::Touch, engine::PointerPhase::Moved, 0, position});
    }
}

} // namespace lodestone
