#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflected.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace engine {

class Input;

// A floating on-screen joystick. Its area is its own rectangle (give its
// object a raycast-target image, transparent if need be). When a pointer
// goes down in the area, the background appears centred there and the
// handle follows the pointer, clamped to the background's radius (half its
// width) times handleRange; the deflection, a vector of length at most 1,
// reads as Horizontal and Vertical. Inside the dead zone (a fraction of the
// radius) both read exactly 0. Snapping an axis makes it read -1, 0 or 1 by
// the pointer's direction (eight directions when both snap). On release both
// read exactly 0 and the background hides.
//
// While no pointer holds it, the arrow keys or WASD, else the gamepad's left
// stick, drive the same values (with the same dead zone and snapping) and
// the background stays hidden.
//
// The background is expected to be a RectTransform in the area's layout
// (usually its child) and the handle a child of the background anchored and
// pivoted at its centre.
class Joystick : public Behaviour, public PointerHandler {
public:
    using Reflected = engine::ReflectedClass<Joystick, Behaviour>;
    static void Describe(TypeBuilder<Joystick>& type);

    // The deflection per axis in [-1, 1], after dead zone and snapping.
    float Horizontal() const;
    float Vertical() const;
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    // The background element, the scene object the game hides and the joystick shows.
    RectTransform* Background() const { return background.Get(); }
    RectTransform* Handle() const { return handle.Get(); }
    // Whether a pointer holds the joystick.
    bool IsHeld() const { return holder.has_value(); }

    // Called by the event system at the input step, after pointer events.
    void ReadDevices(const Input& input);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& pointer) override;
    void OnDrag(const PointerEventData& pointer) override;
    void OnPointerUp(const PointerEventData& pointer) override;

    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    bool snapX = false;
    bool snapY = false;
    // Whether keys and the gamepad drive it when no pointer does.
    bool deviceInput = true;

private:
    // The pointer in the layout space the background is placed in.
    std::optional<Vector2> ToBackgroundSpace(Vector2 screen) const;
    // Sets the deflection from a raw offset in radii (clamped, dead zone).
    void SetDeflection(Vector2 radii);
    void MoveHandle();
    void Release();
    float Snapped(float value) const;

    std::optional<std::pair<PointerKind, int>> holder;
    Vector2 deflection{0.0f};
};

} // namespace engine
