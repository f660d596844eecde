/*
 * Assembles the module table that the game's worlds are made from, with the game's own classes as
 * one more module beside the engine's. The game's registration is split by area and gathered in
 * one callback, which the module carries as a pointer.
 */
#include "game/GameModules.h"

#include "engine/anim/AnimModule.h"
#include "engine/assets/AssetsModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/cameras/CameraModule.h"
#include "engine/fx/FxModule.h"
#include "engine/haptics/HapticsModule.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/sdk/SdkModule.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UiModule.h"
#include "game/events/EventTypes.h"
#include "game/frame/FrameTypes.h"
#include "game/frame/ProgressTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/services/ServiceTypes.h"
#include "game/tween/TweenTypes.h"
#include "game/ui/PanelTypes.h"

namespace {

void RegisterGameTypes() {
    RegisterEventTypes();
    RegisterFrameTypes();
    RegisterProgressTypes();
    RegisterGameplayTypes();
    RegisterServiceTypes();
    RegisterTweenPresetTypes();
    RegisterPanelTypes();
}

} // namespace

engine::Module GameModule() {
    // The empty list means that this module provides no systems, only types.
    return {"game", &RegisterGameTypes, {}};
}

engine::ModuleTable GameModules() {
    // Order matters here: a module goes after those it depends on, so the game's own module stays
    // last.
    return engine::ModuleTable{engine::AssetsModule(),   engine::TweenModule(),  engine::HapticsModule(),
                               engine::sdk::SdkModule(), engine::RenderModule(), engine::FxModule(),
                               engine::CameraModule(),   engine::UiModule(),     engine::AnimModule(),
                               engine::PhysicsModule(),  engine::NavModule(),    engine::AudioModule(),
                               GameModule()};
}
