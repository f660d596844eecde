#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Math.h"
#include "engine/core/RegistrationList.h"
#include "engine/core/WorldSystem.h"

#include <functional>
#include <vector>

namespace engine {

class AudioSource;
class Sound;
class World;

// The sound of one world, in its own slot after the camera brain: after
// LateUpdate it follows the playing sources' screen positions, then mixes
// the real time the frame covered into the process's device. Silent while
// the game is paused (a time scale of 0, which the window's focus loss also
// sets, or SetPaused from a pause panel) and muted while the sound
// preference is off.
class AudioSystem final : public WorldSystem {
public:
    // Maps a world point to its stereo pan (-1 left of the screen, 1 right).
    using Panner = std::function<float(const Vector3& world)>;

    explicit AudioSystem(World& world) : world(world) {}
    static AudioSystem& Of(World& world);

    // Plays `sound` once at its own volume times `gain`, pitched by `pitch`,
    // centred. Returns the voice (0 when nothing plays).
    VoiceId PlayOneShot(const Sound& sound, float gain = 1.0f, float pitch = 1.0f);
    // The same, panned from where `position` is on screen.
    VoiceId PlayOneShotAt(const Sound& sound, const Vector3& position, float gain = 1.0f, float pitch = 1.0f);
    // Loops `sound` as the music (null stops it); the same sound again keeps
    // it playing. It starts with the next mix the device asks for, so
    // `sound` must live until then.
    void PlayMusic(const Sound* sound, float gain = 1.0f);

    // Installed by whoever knows the camera; without one every sound is centred.
    void SetPanner(Panner value) { panner = std::move(value); }
    float PanOf(const Vector3& position) const;

    // A pause panel's pause, on top of the time scale's.
    void SetPaused(bool value) { pausedByGame = value; }

    AudioMixer& Mixer() { return mixer; }
    RegistrationList<AudioSource> sources;

    void AfterLateUpdate(float seconds) override;

private:
    World& world;
    AudioMixer mixer;
    std::vector<float> block;
    Panner panner;
    const Sound* music = nullptr;
    float musicGain = 0.0f;
    // The music asked for has not reached the mixer yet.
    bool musicWaits = false;
    bool pausedByGame = false;
};

} // namespace engine
