/*
 * Exposes the facade's two references under their field names, so that a level template can fill
 * them in.
 */
#include "game/frame/LevelFacade.h"
#include "engine/core/TypeBuilder.h"

#include "game/gameplay/MagnetAreaController.h"
#include "game/gameplay/PlayerController.h"

void LevelFacade::Describe(engine::TypeBuilder<LevelFacade>& type) {
    type.Field("playerController", &LevelFacade::playerController);
    type.Field("magnetAreaController", &LevelFacade::magnetAreaController);
}
