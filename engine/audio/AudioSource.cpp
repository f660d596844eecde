/*
 * Ties one mixer voice to a scene object. Play starts the voice through the world's AudioSystem
 * and keeps its id, which Stop, IsPlaying and FollowPan then use; 0 means nothing was started.
 * Being enabled joins the system's source list, through which FollowPan is reached each mixed
 * frame.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Sound.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Field("sound", &AudioSource::sound);
    type.Field("volume", &AudioSource::volume).Range(0.0, 1.0);
    type.Field("pitch", &AudioSource::pitch).Range(0.05, 8.0);
    type.Field("playOnEnable", &AudioSource::playOnEnable);
    type.Method("Play", &AudioSource::Play);
    type.Method("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    AudioSystem& system = AudioSystem::Of(GetWorld());
    system.Mixer().Stop(voice);
    voice = sound ? system.PlayOneShotAt(*sound, GetTransform().Position(), volume, pitch) : 0;
}

void AudioSource::PlayOneShot(const Sound& other, float gainScale) {
    // The returned id is dropped, so Stop and FollowPan don't reach this voice: its pan stays
    // where it started.
    AudioSystem::Of(GetWorld()).PlayOneShotAt(other, GetTransform().Position(), volume * gainScale, pitch);
}

void AudioSource::Stop() {
    AudioSystem::Of(GetWorld()).Mixer().Stop(voice);
    voice = 0;
}

bool AudioSource::IsPlaying() const {
    return voice != 0 && AudioSystem::Of(GetWorld()).Mixer().IsPlaying(voice);
}

void AudioSource::OnEnable() {
    AudioSystem::Of(GetWorld()).sources.Join(*this, registration);
    if (playOnEnable) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // Clears the id too, so IsPlaying is false once the source is disabled.
    Stop();
    registration.Leave();
}

void AudioSource::FollowPan(AudioSystem& system) {
    if (voice != 0) {
        system.Mixer().SetPan(voice, system.PanOf(GetTransform().Position()));
    }
}

} // namespace engine
