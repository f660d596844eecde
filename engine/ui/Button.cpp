/*
 * Turns pointer callbacks and direct clicks into onClick, and keeps the target graphic's tint in
 * step with the pressed state. Each change of that state goes through SetPressed, so flag and tint
 * change together.
 */
#include "engine/ui/Button.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& type) {
    type.Field("interactable", &Button::interactable);
    type.Field("submit", &Button::submit);
    type.Field("onClick", &Button::onClick);
    type.Field("normalColor", &Button::normalColor);
    type.Field("pressedColor", &Button::pressedColor);
    type.Field("targetGraphic", &Button::targetGraphic);
    type.Method("Click", &Button::Click);
}

void Button::Awake() {
    // The lookup comes before SetPressed, which needs the graphic to give it the normal tint.
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
    SetPressed(false);
}

void Button::OnEnable() {
    if (submit) {
        EventSystem::Of(GetWorld()).AddSubmitButton(*this);
    }
}

void Button::OnDisable() {
    // A button disabled in the middle of a press would otherwise still be pressed and tinted when
    // enabled again.
    SetPressed(false);
    if (EventSystem* events = GetWorld().FindSystem<EventSystem>()) {
        events->RemoveSubmitButton(*this);
    }
}

void Button::SetInteractable(bool value) {
    interactable = value;
    if (!interactable) {
        SetPressed(false);
    }
}

void Button::Click() {
    // Checked here because pointer clicks and outside callers both arrive through Click.
    if (interactable && IsActiveAndEnabled()) {
        onClick.Invoke();
    }
}

void Button::OnPointerDown(const PointerEventData&) {
    if (interactable) {
        SetPressed(true);
    }
}

void Button::OnPointerUp(const PointerEventData&) {
    SetPressed(false);
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::SetPressed(bool value) {
    pressed = value;
    if (Graphic* graphic = targetGraphic.Get()) {
        graphic->SetTint(pressed ? pressedColor : normalColor);
    }
}

} // namespace engine
