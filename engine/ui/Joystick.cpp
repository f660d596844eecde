/*
 * Turns a held pointer, or keys and the gamepad when none holds it, into one deflection vector.
 * The first pointer down becomes the holder; until it is released, other pointers and the devices
 * are ignored. Both sources pass through SetDeflection, which applies the dead zone and the length
 * limit and moves the handle. Snapping happens only on reading, so the stored vector and the
 * handle keep the true direction.
 */
#include "engine/ui/Joystick.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/Input.h"
#include "engine/core/SetupError.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <cmath>

namespace engine {

namespace {
// An axis snaps to its sign while the direction lies within 67.5 degrees of it,
// so that with both axes snapping the eight directions get equal sectors.
const float SnapCosine = std::cos(glm::radians(67.5f));
} // namespace

void Joystick::Describe(TypeBuilder<Joystick>& type) {
    type.Field("background", &Joystick::background);
    type.Field("handle", &Joystick::handle);
    type.Field("handleRange", &Joystick::handleRange).Minimum(0.0);
    type.Field("deadZone", &Joystick::deadZone).Range(0.0, 1.0);
    type.Field("snapX", &Joystick::snapX);
    type.Field("snapY", &Joystick::snapY);
    type.Field("deviceInput", &Joystick::deviceInput);
}

float Joystick::Snapped(float value) const {
    const float length = glm::length(deflection);
    if (value == 0.0f || length == 0.0f) {
        return 0.0f;
    }
    // The ratio is the cosine of the angle to the axis, compared with about 0.383. A deflection of
    // (0.3, 0.9) gives 0.32 and 0.95, so x reads 0 and y reads 1.
    return std::abs(value) / length > SnapCosine ? std::copysign(1.0f, value) : 0.0f;
}

float Joystick::Horizontal() const {
    return snapX ? Snapped(deflection.x) : deflection.x;
}

float Joystick::Vertical() const {
    return snapY ? Snapped(deflection.y) : deflection.y;
}

void Joystick::Start() {
    if (!background) {
        throw SetupError(GetSceneObject().Path() + ": the Joystick needs its background set");
    }
    // A pointer may already hold it: the input step of the first frame runs before Start.
    if (!holder) {
        background->GetSceneObject().SetActive(false);
    }
}

void Joystick::OnEnable() {
    EventSystem::Of(GetWorld()).AddJoystick(*this);
}

void Joystick::OnDisable() {
    // Without this, a joystick disabled while held would keep its holder and refuse every press
    // after being enabled again.
    Release();
    if (EventSystem* events = GetWorld().FindSystem<EventSystem>()) {
        events->RemoveJoystick(*this);
    }
}

std::optional<Vector2> Joystick::ToBackgroundSpace(Vector2 screen) const {
    const RectTransform* area = background.Get();
    const Canvas* canvas = area != nullptr ? area->RootCanvas() : nullptr;
    if (canvas == nullptr) {
        return std::nullopt;
    }
    // Undoes the ancestors' scales, because CanvasRect and the anchored position are both in
    // unscaled layout units.
    return area->ParentContentToCanvas().Invert(canvas->ScreenToCanvas(screen));
}

void Joystick::OnPointerDown(const PointerEventData& pointer) {
    if (holder) {
        return;
    }
    const std::optional<Vector2> point = ToBackgroundSpace(pointer.position);
    if (!point) {
        return;
    }
    holder = {pointer.kind, pointer.id};
    // Shifts by the gap between pointer and centre, which works for any anchors and pivot. With
    // the centre at (200, 200) and the pointer at (260, 180), it moves by (60, -20).
    background->SetAnchoredPosition(background->AnchoredPosition() +
                                    (*point - background->CanvasRect().Center()));
    background->GetSceneObject().SetActive(true);
    // Also drops a deflection that keys or the stick left behind.
    SetDeflection(Vector2{0.0f});
}

void Joystick::OnDrag(const PointerEventData& pointer) {
    if (holder != std::pair{pointer.kind, pointer.id} || !background) {
        return;
    }
    const std::optional<Vector2> point = ToBackgroundSpace(pointer.position);
    // The background's own scale must be included here, since the conversion above undoes only its
    // ancestors' scales. A width of 200 at scale 0.5 gives a radius of 50.
    const float radius = background->Size().x * 0.5f * std::abs(background->LocalScale().x);
    if (!point || radius <= 0.0f) {
        return;
    }
    SetDeflection((*point - background->CanvasRect().Center()) / radius);
    // A game may hide the background while the touch rests where it went
    // down (it reads no deflection there); while held, a drag shows it again.
    background->GetSceneObject().SetActive(true);
}

void Joystick::OnPointerUp(const PointerEventData& pointer) {
    if (holder == std::pair{pointer.kind, pointer.id}) {
        Release();
    }
}

void Joystick::Release() {
    holder.reset();
    // Must be zeroed before MoveHandle, which places the handle from it.
    deflection = Vector2{0.0f};
    MoveHandle();
    if (background) {
        background->GetSceneObject().SetActive(false);
    }
}

void Joystick::SetDeflection(Vector2 radii) {
    const float length = glm::length(radii);
    if (length < deadZone || length == 0.0f) {
        deflection = Vector2{0.0f};
    } else {
        // An offset of (3, 4) becomes (0.6, 0.8). Values past the dead zone are not rescaled: with
        // a zone of 0.2, a length of 0.3 stays 0.3.
        deflection = length > 1.0f ? radii / length : radii;
    }
    MoveHandle();
}

void Joystick::MoveHandle() {
    if (handle && background) {
        handle->SetAnchoredPosition(deflection * background->Size().x * 0.5f * handleRange);
    }
}

void Joystick::ReadDevices(const Input& input) {
    if (holder || !deviceInput) {
        return;
    }
    const auto held = [&](Key first, Key second) { return input.KeyHeld(first) || input.KeyHeld(second); };
    Vector2 keys{0.0f};
    // Opposite keys cancel to 0; if both axes end at 0, the stick is used instead.
    keys.x = (held(Key::D, Key::Right) ? 1.0f : 0.0f) - (held(Key::A, Key::Left) ? 1.0f : 0.0f);
    keys.y = (held(Key::W, Key::Up) ? 1.0f : 0.0f) - (held(Key::S, Key::Down) ? 1.0f : 0.0f);
    const Vector2 stick{input.Axis(GamepadAxis::LeftX), input.Axis(GamepadAxis::LeftY)};
    const bool useKeys = keys != Vector2{0.0f};
    // Keys go straight to full deflection (diagonals normalised); the stick keeps its own magnitude.
    SetDeflection(useKeys ? glm::normalize(keys) : stick);
}

} // namespace engine
