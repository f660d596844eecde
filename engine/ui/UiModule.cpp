/*
 * Describes the interface layer to a module table as a name, a callback that registers its
 * reflected classes and the system it provides; making the description registers nothing, because
 * the callback is passed only as a pointer.
 */
#include "engine/ui/UiModule.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/EventSystem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ConfettiBurst.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

void RegisterUiTypes() {
    // Graphic precedes Image and TextGraphic, and TextGraphic precedes Text and TextLabel.
    RegisterType<RectTransform>("RectTransform");
    RegisterType<Canvas>("Canvas");
    RegisterType<Graphic>("Graphic");
    RegisterType<Image>("Image");
    RegisterType<TextGraphic>("TextGraphic");
    RegisterType<Text>("Text");
    RegisterType<TextLabel>("TextLabel");
    RegisterType<Button>("Button");
    RegisterType<Joystick>("Joystick");
    RegisterType<ConfettiBurst>("ConfettiBurst");
    RegisterType<SafeAreaFitter>("SafeAreaFitter");
}

} // namespace

Module UiModule() {
    return {"ui", &RegisterUiTypes, {Provide<EventSystem>(SystemSlot::EventSystem)}};
}

} // namespace engine
