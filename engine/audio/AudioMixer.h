#pragma once

#include "engine/audio/AudioFormat.h"

#include <array>
#include <cstdint>
#include <span>

namespace engine {

// How one play sounds: gain (1 as recorded), pitch (1 as recorded, 2 an
// octave up and twice as short) and stereo pan (-1 left, 0 centre, 1 right).
struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
};

// A voice a play got, to follow or stop it; 0 is no voice.
using VoiceId = std::uint32_t;

// Sums the playing voices and a looping music track into stereo frames.
// Effects beyond a sound's voice limit take over its oldest voice, so a burst
// of the same sound does not pile up into noise; the music ducks while any
// effect plays; a limiter keeps the sum below full scale. Runs on the main
// thread: the device is fed from the frame, no lock is needed.
class AudioMixer {
public:
    static constexpr int MaximumVoices = 32;
    // The loudest sample the limiter lets through.
    static constexpr float Ceiling = 0.9f;
    // The music's gain while effects play.
    static constexpr float DuckedGain = 0.35f;

    // Starts `samples` (shared, kept alive while the voice plays). At most
    // `voiceLimit` voices play the same samples; the oldest makes way.
    // Returns 0, playing nothing, while muted or for empty samples.
    VoiceId Play(const SharedSamples& samples, const VoiceSettings& settings, int voiceLimit);
    // Changes a playing voice's pan (a source that moves); ignored once it has ended.
    void SetPan(VoiceId voice, float pan);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    // Voices now playing `samples`, or every effect voice for null.
    int PlayingVoices(const SoundSamples* samples = nullptr) const;

    // Loops `samples` as the music at `gain` from its start; null stops it.
    void SetMusic(const SharedSamples& samples, float gain);
    bool HasMusic() const { return music.samples != nullptr; }

    // While paused, the output is silence and nothing advances.
    void SetPaused(bool value) { paused = value; }
    bool Paused() const { return paused; }
    // While muted, the output is silence, effects are dropped and the music
    // goes on unheard, so it is in step when sound comes back.
    void SetMuted(bool value);
    bool Muted() const { return muted; }

    // Writes `stereo.size() / 2` frames of interleaved left-right samples.
    void Mix(std::span<float> stereo);

private:
    struct Voice {
        SharedSamples samples;
        double position = 0.0;
        double step = 1.0;
        float gain = 1.0f;
        float pan = 0.0f;
        VoiceId id = 0;
    };
    struct Music {
        SharedSamples samples;
        std::size_t position = 0;
        float gain = 1.0f;
    };

    Voice* FreeVoiceFor(const SoundSamples* samples, int voiceLimit);
    void MixVoice(Voice& voice, std::span<float> stereo);
    void MixMusic(std::span<float> stereo, bool effectsPlaying);
    void SkipMusic(std::size_t frames);
    void Limit(std::span<float> stereo);
    Voice* Find(VoiceId id);

    std::array<Voice, MaximumVoices> voices{};
    Music music;
    VoiceId nextId = 1;
    float duckGain = 1.0f;
    float limiterGain = 1.0f;
    bool paused = false;
    bool muted = false;
};

} // namespace engine
