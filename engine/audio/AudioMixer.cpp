/*
 * Turns mono samples into limited stereo blocks. Play claims a slot in a fixed pool and returns an
 * id, which SetPan, Stop and IsPlaying later match against the pool. Mix clears the block, adds
 * the voices, then the music, and limits the sum last. A slot is free exactly when its samples
 * pointer is null; the positions, duck gain and limiter gain carry over from one block to the
 * next.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float MinimumPitch = 0.05f;
constexpr float MaximumPitch = 8.0f;
// Per-sample smoothing of the music's ducking (fast down, slow back up) and the limiter's release.
const float DuckDownBlend = 1.0f - std::exp(-1.0f / (0.03f * AudioSampleRate));
const float DuckUpBlend = 1.0f - std::exp(-1.0f / (0.4f * AudioSampleRate));
const float ReleaseBlend = 1.0f - std::exp(-1.0f / (0.15f * AudioSampleRate));

// Tests for finite first because std::clamp lets NaN through. With the pitch limits, 20 becomes 8,
// while NaN or infinity becomes the fallback 1.
float Sanitised(float value, float lowest, float highest, float fallback) {
    return std::isfinite(value) ? std::clamp(value, lowest, highest) : fallback;
}

// Equal-power pan: the sum of the squared gains stays 1 wherever the voice sits.
void PanGains(float pan, float& left, float& right) {
    // Maps pan -1..1 to an angle of 0..pi/2: -1 gives left 1 and right 0, while 0 gives about
    // 0.707 on each side.
    const float angle = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    left = std::cos(angle);
    right = std::sin(angle);
}

} // namespace

VoiceId AudioMixer::Play(const SharedSamples& samples, const VoiceSettings& settings, int voiceLimit) {
    // MixVoice interpolates between neighbouring samples, so a single sample can't play.
    if (muted || !samples || samples->size() < 2) {
        return 0;
    }
    // A limit of at least 1 keeps the result from being null: with a limit of 0 and no voice of
    // this sound, FreeVoiceFor would return its unset oldestOfSound.
    Voice& voice = *FreeVoiceFor(samples.get(), std::max(1, voiceLimit));
    voice.samples = samples;
    voice.position = 0.0;
    voice.step = Sanitised(settings.pitch, MinimumPitch, MaximumPitch, 1.0f);
    voice.gain = Sanitised(settings.gain, 0.0f, 4.0f, 0.0f);
    voice.pan = Sanitised(settings.pan, -1.0f, 1.0f, 0.0f);
    voice.id = nextId++;
    if (nextId == 0) {
        nextId = 1;
    }
    return voice.id;
}

AudioMixer::Voice* AudioMixer::FreeVoiceFor(const SoundSamples* samples, int voiceLimit) {
    // The oldest voice has the lowest id (ids only grow, wrapping aside).
    Voice* oldestOfSound = nullptr;
    Voice* oldest = nullptr;
    Voice* free = nullptr;
    int ofSound = 0;
    for (Voice& voice : voices) {
        if (!voice.samples) {
            free = free != nullptr ? free : &voice;
            continue;
        }
        if (voice.samples.get() == samples) {
            ++ofSound;
            oldestOfSound = oldestOfSound == nullptr || voice.id < oldestOfSound->id ? &voice : oldestOfSound;
        }
        oldest = oldest == nullptr || voice.id < oldest->id ? &voice : oldest;
    }
    // The sound's own limit comes before free slots: with a limit of 3 and three voices playing, a
    // fourth play replaces the oldest of them even if slots are free. Below the limit, a full pool
    // gives up its oldest voice, whatever its sound.
    if (ofSound >= voiceLimit) {
        return oldestOfSound;
    }
    return free != nullptr ? free : oldest;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (id == 0) {
        return nullptr;
    }
    for (Voice& voice : voices) {
        // A finished voice keeps its id until its slot is reused, so the samples check is what
        // makes a stale id miss.
        if (voice.id == id && voice.samples) {
            return &voice;
        }
    }
    return nullptr;
}

void AudioMixer::SetPan(VoiceId id, float pan) {
    if (Voice* voice = Find(id)) {
        voice->pan = Sanitised(pan, -1.0f, 1.0f, 0.0f);
    }
}

void AudioMixer::Stop(VoiceId id) {
    if (Voice* voice = Find(id)) {
        voice->samples.reset();
    }
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    return id != 0 && std::any_of(voices.begin(), voices.end(),
                                  [id](const Voice& voice) { return voice.id == id && voice.samples; });
}

int AudioMixer::PlayingVoices(const SoundSamples* samples) const {
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [samples](const Voice& voice) {
        return voice.samples && (samples == nullptr || voice.samples.get() == samples);
    }));
}

void AudioMixer::SetMusic(const SharedSamples& samples, float gain) {
    music.samples = samples && !samples->empty() ? samples : nullptr;
    music.position = 0;
    music.gain = Sanitised(gain, 0.0f, 1.0f, 0.0f);
}

void AudioMixer::SetMuted(bool value) {
    muted = value;
    if (muted) {
        for (Voice& voice : voices) {
            voice.samples.reset();
        }
    }
}

void AudioMixer::Mix(std::span<float> stereo) {
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    // Tested before mute, so a paused mixer doesn't advance the music even when it is also muted.
    if (paused) {
        return;
    }
    if (muted) {
        SkipMusic(stereo.size() / AudioChannels);
        return;
    }
    // Ducking follows whether effects were playing as the block began.
    const bool effectsPlaying = PlayingVoices() > 0;
    for (Voice& voice : voices) {
        if (voice.samples) {
            MixVoice(voice, stereo);
        }
    }
    MixMusic(stereo, effectsPlaying);
    Limit(stereo);
}

void AudioMixer::MixVoice(Voice& voice, std::span<float> stereo) {
    const float* data = voice.samples->data();
    const std::size_t last = voice.samples->size() - 1;
    float left = 0.0f;
    float right = 0.0f;
    PanGains(voice.pan, left, right);
    left *= voice.gain;
    right *= voice.gain;
    const std::size_t frames = stereo.size() / AudioChannels;
    // Frames left before the voice reads past its last pair of samples: the loop needs no end check.
    const double framesToEnd = (static_cast<double>(last) - voice.position) / voice.step;
    // Rounded up, because a voice with a fraction of a step left still has one frame to read. With
    // last 3, position 0 and step 2, 1.5 becomes 2 frames, at 0 and 2; the second reads samples 2
    // and 3.
    const std::size_t playable =
        framesToEnd <= 0.0 ? 0 : std::min(frames, static_cast<std::size_t>(std::ceil(framesToEnd)));
    double position = voice.position;
    float* out = stereo.data();
    for (std::size_t frame = 0; frame < playable; ++frame) {
        const auto index = static_cast<std::size_t>(position);
        const auto fraction = static_cast<float>(position - static_cast<double>(index));
        const float sample = data[index] + (data[index + 1] - data[index]) * fraction;
        out[2 * frame] += sample * left;
        out[2 * frame + 1] += sample * right;
        position += voice.step;
    }
    voice.position = position;
    // Also frees a voice that ends exactly with the block, so IsPlaying turns false now and the
    // next block doesn't duck for it.
    if (playable < frames || voice.position >= static_cast<double>(last)) {
        voice.samples.reset();
    }
}

void AudioMixer::MixMusic(std::span<float> stereo, bool effectsPlaying) {
    const float target = effectsPlaying ? DuckedGain : 1.0f;
    const float blend = effectsPlaying ? DuckDownBlend : DuckUpBlend;
    const std::size_t frames = stereo.size() / AudioChannels;
    if (!music.samples) {
        // Applies a block of per-frame blends at once: each leaves 1 - blend of the gap, so n
        // frames leave that to the power n. This keeps the duck gain current for music that starts
        // later.
        duckGain += (target - duckGain) * (1.0f - std::pow(1.0f - blend, static_cast<float>(frames)));
        return;
    }
    const SoundSamples& data = *music.samples;
    // Centred: each side gets the equal-power share.
    const float centre = music.gain * std::numbers::sqrt2_v<float> / 2.0f;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        duckGain += (target - duckGain) * blend;
        const float sample = data[music.position] * centre * duckGain;
        stereo[2 * frame] += sample;
        stereo[2 * frame + 1] += sample;
        if (++music.position == data.size()) {
            music.position = 0;
        }
    }
}

void AudioMixer::SkipMusic(std::size_t frames) {
    if (music.samples) {
        music.position = (music.position + frames) % music.samples->size();
    }
}

void AudioMixer::Limit(std::span<float> stereo) {
    // Instant attack: a frame that would pass the ceiling sets the gain that puts it on it, so nothing
    // ever passes; the gain then recovers smoothly.
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        const float peak = std::max(std::abs(stereo[i]), std::abs(stereo[i + 1]));
        limiterGain += (1.0f - limiterGain) * ReleaseBlend;
        if (peak * limiterGain > Ceiling) {
            // A peak of 1.8 at gain 1 sets the gain to 0.5 and leaves at 0.9. The peak is above
            // zero here, since zero can't pass the ceiling.
            limiterGain = Ceiling / peak;
        }
        stereo[i] *= limiterGain;
        stereo[i + 1] *= limiterGain;
    }
}

} // namespace engine
