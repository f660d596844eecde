#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

// Lives in the boot scene for the whole run and, before its first frame,
// loads "Game Scene".
class GameLoader : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<GameLoader, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<GameLoader>& type) {
        type.Method("LoadGame", &GameLoader::LoadGame);
    }

    // The loader, searched for in the loaded scenes while none is known.
    static GameLoader* Instance();

    // Opens the boot scene and plays its loader's frame, at whose end the
    // game scene is in place. Nothing of the game scene has played a frame
    // then (no camera placed, no pose sampled), so that frame is part of
    // loading: it takes no game time, is never drawn, and a run counts its
    // frames from the next one.
    static void Boot(engine::World& world);

    // Replaces the loaded scenes by "Game Scene" at the end of this frame.
    void LoadGame();

    void Awake() override;
    void Start() override { LoadGame(); }

private:
    inline static engine::Ref<GameLoader> _instance;
};
