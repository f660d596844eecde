/*
 * Boots the game in two loads: the boot scene at once, then the game scene, requested by the
 * loader's Start during a zero-length step.
 */
#include "game/frame/GameLoader.h"

#include "engine/core/World.h"

GameLoader* GameLoader::Instance() {
    if (!_instance) {
        _instance = engine::World::Current().FindObjectOfType<GameLoader>();
    }
    return _instance.Get();
}

void GameLoader::Boot(engine::World& world) {
    world.LoadSceneNow("Boot");
    world.Step(0.0f);
}

void GameLoader::LoadGame() {
    GetWorld().LoadScene("Game Scene");
}

void GameLoader::Awake() {
    _instance = this;
    GetWorld().DontDestroyOnLoad(GetSceneObject());
}
