#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"

class MagnetAreaController;
class PlayerController;

// On the root of every level template: names the level's player and magnet
// area, which the level controller wires to the game scene when it places the level.
class LevelFacade : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<LevelFacade, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<LevelFacade>& type);

    engine::Ref<PlayerController> playerController;
    engine::Ref<MagnetAreaController> magnetAreaController;
};
