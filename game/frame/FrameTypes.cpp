#include "game/frame/FrameTypes.h"

#include "game/frame/ControllerHub.h"
#include "game/frame/GameLoader.h"

void RegisterFrameTypes() {
    engine::RegisterType<GameLoader, engine::Behaviour>("GameLoader");
    engine::RegisterType<BaseController, engine::Behaviour>("BaseController");
    engine::RegisterType<ControllerHub, engine::Behaviour>("ControllerHub");
}
