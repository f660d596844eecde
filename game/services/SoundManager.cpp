/*
 * Routes the game's sounds to the audio system of the manager's world. A static reference holds
 * the one manager in use: Awake claims it, and Instance finds or creates a manager when it is
 * empty. Start then installs the panning function and begins the music, while the two static
 * helpers turn the magnet's load into pitch and loudness.
 */
#include "game/services/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Sound.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/core/Screen.h"
#include "game/gameplay/MagnetAreaController.h"

#include <algorithm>
#include <cmath>

void SoundManager::Describe(engine::TypeBuilder<SoundManager>& type) {
    type.Field("takeEnemy", &SoundManager::takeEnemy);
    type.Field("takeBox", &SoundManager::takeBox);
    type.Field("boost", &SoundManager::boost);
    type.Field("throwAll", &SoundManager::throwAll);
    type.Field("enemyKnockedOut", &SoundManager::enemyKnockedOut);
    type.Field("glassBreak", &SoundManager::glassBreak);
    type.Field("splash", &SoundManager::splash);
    type.Field("envBoxHit", &SoundManager::envBoxHit);
    type.Field("winJingle", &SoundManager::winJingle);
    type.Field("lossSting", &SoundManager::lossSting);
    type.Field("buttonTap", &SoundManager::buttonTap);
    type.Field("joystickTouch", &SoundManager::joystickTouch);
    type.Field("music", &SoundManager::music);
}

SoundManager* SoundManager::Instance() {
    if (!_instance) {
        _instance = engine::World::Current().FindObjectOfType<SoundManager>();
    }
    if (!_instance) {
        _instance = &engine::World::Current().CreateObject("SoundManager").AddComponent<SoundManager>();
    }
    return _instance.Get();
}

void SoundManager::PlayAt(const engine::AssetRef<engine::Sound>& sound, const engine::Vector3& position,
                          float gain, float pitch) {
    if (sound) {
        engine::AudioSystem::Of(GetWorld()).PlayOneShotAt(*sound, position, gain, pitch);
    }
}

void SoundManager::Play(const engine::AssetRef<engine::Sound>& sound, float gain, float pitch) {
    if (sound) {
        engine::AudioSystem::Of(GetWorld()).PlayOneShot(*sound, gain, pitch);
    }
}

float SoundManager::TakePitch(std::size_t held) {
    const auto steps = static_cast<float>(std::min<std::size_t>(held, MagnetAreaController::BoostCount));
    // An octave is 12 semitones and three objects make one, hence 36: holding 3 gives 2^(1/12),
    // about 1.06. The cap stops the pitch rising beyond a full magnet.
    return std::exp2(steps / 36.0f);
}

float SoundManager::ThrowGain(std::size_t held) {
    const auto full = static_cast<float>(MagnetAreaController::BoostCount);
    // The clamp makes 0 held sound like 1, at gain 0.4, and keeps larger loads at 1. If BoostCount
    // were 11, holding 6 would give 0.4 + 0.6 * 5 / 10 = 0.7. BoostCount has to stay above 1 for
    // the division.
    return 0.4f + 0.6f * (std::clamp(static_cast<float>(held), 1.0f, full) - 1.0f) / (full - 1.0f);
}

void SoundManager::Awake() {
    if (!_instance) {
        _instance = this;
    } else if (_instance.Get() != this) {
        // This removes the whole scene object, not just the component. A manager that Instance has
        // already registered matches the reference and is kept.
        GetWorld().Destroy(GetSceneObject());
    }
}

void SoundManager::Start() {
    engine::World& world = GetWorld();
    engine::AudioSystem& audio = engine::AudioSystem::Of(world);
    // The function captures the world and not this manager, so it does not depend on the manager
    // staying alive. The camera is looked up on each call, and without one the sound is centred.
    audio.SetPanner([&world](const engine::Vector3& position) {
        const engine::Camera* camera = engine::Camera::Main();
        if (camera == nullptr) {
            return 0.0f;
        }
        const engine::Screen& screen = engine::Screen::Of(world);
        const float aspect =
            static_cast<float>(screen.Width()) / static_cast<float>(std::max(1, screen.Height()));
        // Viewport x runs from 0 at the left edge to 1 at the right, and panning from -1 to 1, so
        // 0.75 becomes 0.5. Positions off screen give values outside that range.
        return camera->WorldToViewportPoint(position, aspect).x * 2.0f - 1.0f;
    });
    audio.PlayMusic(music.get());
}
