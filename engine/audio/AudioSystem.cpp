/*
 * Connects game code, the mixer and the process's device. One-shots enter the mixer at once, while
 * music is only noted and handed over at the next frame for which the device wants sound.
 * AfterLateUpdate then refreshes mute, pause and pans before mixing, so the block it submits
 * reflects this frame's state.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sound.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {
AudioSystem& AudioSystem::Of(World& world) {
    return world.System<AudioSystem>();
}

VoiceId AudioSystem::PlayOneShot(const Sound& sound, float gain, float pitch) {
    // Refreshed here as well as per frame, so a play right after a settings change obeys the new
    // setting.
    mixer.SetMuted(!Audio::IsSoundEnabled());
    return mixer.Play(sound.Samples(), VoiceSettings{sound.volume * gain, pitch, 0.0f}, sound.voiceLimit);
}

VoiceId AudioSystem::PlayOneShotAt(const Sound& sound, const Vector3& position, float gain, float pitch) {
    mixer.SetMuted(!Audio::IsSoundEnabled());
    return mixer.Play(sound.Samples(), VoiceSettings{sound.volume * gain, pitch, PanOf(position)},
                      sound.voiceLimit);
}

void AudioSystem::PlayMusic(const Sound* sound, float gain) {
    // Asking again for the track that is playing or waiting neither restarts it nor changes its
    // gain.
    if (sound == music && (mixer.HasMusic() || musicWaits)) {
        return;
    }
    music = sound;
    musicGain = sound != nullptr ? sound->volume * gain : 0.0f;
    musicWaits = sound != nullptr;
    if (sound == nullptr) {
        mixer.SetMusic(nullptr, 0.0f);
    }
}

float AudioSystem::PanOf(const Vector3& position) const {
    return panner ? std::clamp(panner(position), -1.0f, 1.0f) : 0.0f;
}

void AudioSystem::AfterLateUpdate(float) {
    AudioDevice& device = Audio::Device();
    const int frames = device.FramesWanted(world.GetTime().UnscaledDeltaTime());
    if (frames <= 0) {
        return;
    }
    if (musicWaits) {
        // Made now, when it is first heard: a run whose device never asks for sound never synthesises it,
        // and until this mix the track would have stood at its start anyway.
        mixer.SetMusic(music->Samples(), musicGain);
        musicWaits = false;
    }
    mixer.SetMuted(!Audio::IsSoundEnabled());
    // A time scale of 0 pauses sound too, though the block length comes from unscaled time, so the
    // device still gets its frames, as silence.
    mixer.SetPaused(pausedByGame || world.GetTime().TimeScale() == 0.0f);
    sources.ForEach([this](AudioSource& source) { source.FollowPan(*this); });
    block.resize(static_cast<std::size_t>(frames) * AudioChannels);
    mixer.Mix(block);
    device.Submit(block);
}

} // namespace engine
