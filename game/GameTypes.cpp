/*
 * Gathers all registration into one call, engine modules first, since game classes such as the
 * event listeners derive from engine ones.
 */
#include "game/GameTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetTypes.h"
#include "engine/fx/FxTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/events/EventTypes.h"
#include "game/frame/FrameTypes.h"
#include "game/frame/ProgressTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/services/ServiceTypes.h"
#include "game/tween/TweenTypes.h"
#include "game/ui/PanelTypes.h"

void RegisterGameTypes() {
    // RegisterUiTypes calls this again, so registration has to tolerate being repeated within a
    // single run.
    engine::RegisterAssetTypes();
    engine::RegisterUiTypes();
    engine::RegisterRenderTypes();
    engine::RegisterFxTypes();
    engine::RegisterAnimTypes();
    RegisterEventTypes();
    RegisterFrameTypes();
    RegisterProgressTypes();
    RegisterGameplayTypes();
    RegisterServiceTypes();
    RegisterTweenPresetTypes();
    RegisterPanelTypes();
}
