#pragma once

#include "engine/assets/ResponseList.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflected.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A pressable control: a click (press and release over it) runs onClick
// once, while it is interactable. While pressed, its target graphic (the
// graphic on its own object unless set) is tinted with pressedColor,
// otherwise with normalColor. An interactable button becomes the selected
// object when pressed. A submit button is also pressed by the keyboard and
// the gamepad (see EventSystem), so a panel can be answered without a pointer.
class Button : public Behaviour, public PointerHandler {
public:
    using Reflected = engine::ReflectedClass<Button, Behaviour>;
    static void Describe(TypeBuilder<Button>& type);

    bool Interactable() const { return interactable; }
    // Making it non-interactable also ends a press in progress.
    void SetInteractable(bool value);
    bool IsPressed() const { return pressed; }
    // Runs onClick, as a click does (nothing when not interactable or inactive).
    void Click();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& pointer) override;
    void OnPointerUp(const PointerEventData& pointer) override;
    void OnPointerClick(const PointerEventData& pointer) override;
    bool SelectsOnPress() const override { return interactable; }

    bool interactable = true;
    bool submit = false;
    ResponseList onClick;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Ref<Graphic> targetGraphic;

private:
    void SetPressed(bool value);
    bool pressed = false;
};

} // namespace engine
