/*
 * Makes the boot, controller and level facade classes known to the engine by name, with
 * BaseController registered ahead of the hub that searches for it.
 */
#include "game/frame/FrameTypes.h"
#include "engine/core/TypeBuilder.h"

#include "game/frame/ControllerHub.h"
#include "game/frame/GameLoader.h"
#include "game/frame/LevelFacade.h"

void RegisterFrameTypes() {
    engine::RegisterType<GameLoader>("GameLoader");
    engine::RegisterType<BaseController>("BaseController");
    engine::RegisterType<ControllerHub>("ControllerHub");
    engine::RegisterType<LevelFacade>("LevelFacade");
}
