#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Sound;
}

// The game's sounds, each a sound asset the scene's manager names, and the
// one place the game plays them: at the moments that also give haptic
// feedback or start an effect. Sound follows the engine's "sound"
// preference and the command line's --mute. Not kept across scene loads:
// the first manager of a scene wins, later ones remove their own object; a
// manager made because none was placed has no sounds and plays nothing.
class SoundManager : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<SoundManager, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<SoundManager>& type);
    // The registered manager; searched for in the loaded scenes, or created
    // on an object named "SoundManager" when there is none. Never null.
    static SoundManager* Instance();

    engine::AssetRef<engine::Sound> takeEnemy;
    engine::AssetRef<engine::Sound> takeBox;
    engine::AssetRef<engine::Sound> boost;
    engine::AssetRef<engine::Sound> throwAll;
    engine::AssetRef<engine::Sound> enemyKnockedOut;
    engine::AssetRef<engine::Sound> glassBreak;
    engine::AssetRef<engine::Sound> splash;
    engine::AssetRef<engine::Sound> envBoxHit;
    engine::AssetRef<engine::Sound> winJingle;
    engine::AssetRef<engine::Sound> lossSting;
    engine::AssetRef<engine::Sound> buttonTap;
    engine::AssetRef<engine::Sound> joystickTouch;
    engine::AssetRef<engine::Sound> music;

    // Plays `sound` (null plays nothing) panned from where `position` is on screen.
    void PlayAt(const engine::AssetRef<engine::Sound>& sound, const engine::Vector3& position,
                float gain = 1.0f, float pitch = 1.0f);
    // Plays `sound` centred (interface sounds).
    void Play(const engine::AssetRef<engine::Sound>& sound, float gain = 1.0f, float pitch = 1.0f);

    // A take's pitch with `held` objects held after it: a semitone higher
    // for every three held, so a growing load is heard rising.
    static float TakePitch(std::size_t held);
    // A throw's gain with `held` objects thrown: from 0.4 for one to 1 for a full magnet.
    static float ThrowGain(std::size_t held);

    void Awake() override;
    // Starts the music and lets sounds pan from the main camera's view.
    void Start() override;

private:
    inline static engine::Ref<SoundManager> _instance;
};
