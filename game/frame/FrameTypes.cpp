#include "game/frame/FrameTypes.h"

#include "game/frame/ControllerHub.h"
#include "game/frame/GameLoader.h"

void RegisterFrameTypes() {
    engine::RegisterType<GameLoader>("GameLoader");
    engine::RegisterType<BaseController>("BaseController");
    engine::RegisterType<ControllerHub>("ControllerHub");
}
