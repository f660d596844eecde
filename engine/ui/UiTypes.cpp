/*
 * Registers the interface classes together with their bases, after the asset types they build on.
 */
#include "engine/ui/UiTypes.h"

#include "engine/assets/AssetTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"

namespace engine {

void RegisterUiTypes() {
    RegisterAssetTypes();
    // The second template argument names the direct base. Keep a base above the classes that name
    // it, as Graphic stands above TextGraphic and TextGraphic above Text.
    RegisterType<RectTransform, Transform>("RectTransform");
    RegisterType<Canvas, Behaviour>("Canvas");
    RegisterType<Graphic, Behaviour>("Graphic");
    RegisterType<Image, Graphic>("Image");
    RegisterType<TextGraphic, Graphic>("TextGraphic");
    RegisterType<Text, TextGraphic>("Text");
    RegisterType<TextLabel, TextGraphic>("TextLabel");
    RegisterType<Button, Behaviour>("Button");
    RegisterType<Joystick, Behaviour>("Joystick");
}

} // namespace engine
