#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/RegistrationList.h"

namespace engine {

class AudioSystem;
class Sound;
template <typename T> class TypeBuilder;

// Plays a sound asset at its object: panned from where the object is on
// screen, following it while the sound plays. `playOnEnable` plays it each
// time the source is enabled; Play and PlayOneShot play it from code or a
// response list. Disabling the source stops what it plays.
class AudioSource : public Behaviour {
public:
    using Reflected = engine::ReflectedClass<AudioSource, Behaviour>;
    static void Describe(TypeBuilder<AudioSource>& type);

    AssetRef<Sound> sound;
    // Gain on top of the sound's own volume, 0 to 1.
    float volume = 1.0f;
    // 1 plays as made; 2 an octave up.
    float pitch = 1.0f;
    bool playOnEnable = false;

    // Plays `sound`, cutting short what this source played before.
    void Play();
    // Plays `other` once beside whatever this source plays, at `gainScale` times the source's volume.
    void PlayOneShot(const Sound& other, float gainScale = 1.0f);
    void Stop();
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

    // Called by the audio system each frame: keeps the voice's pan on the object.
    void FollowPan(AudioSystem& system);

private:
    VoiceId voice = 0;
    Registration registration;
};

} // namespace engine
