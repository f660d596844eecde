// Mixing one 1/60 s frame of sound (735 stereo frames) with the engine's mixer, beside a bare loop
// that sums the same voices (linear-interpolated resampling, equal-power pan, a clamp to full scale)
// as a programmer would write it on SDL's queue without a mixer.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr std::size_t FrameSamples = 735;
// Every voice starts again this often, long before its 3 s sound runs out, on both sides alike.
constexpr int FramesPerRestart = 50;

struct VoiceSetup {
    engine::SharedSamples samples;
    float gain;
    float pitch;
    float pan;
};

// `count` different long sounds, each at its own pitch and place, quiet enough together to leave the limiter
// idle.
std::vector<VoiceSetup> Voices(int count) {
    std::vector<VoiceSetup> voices;
    for (int i = 0; i < count; ++i) {
        engine::SynthParameters parameters;
        parameters.durationSeconds = 3.0f;
        parameters.sustainSeconds = 3.0f;
        parameters.startPitchHertz = 200.0f + 40.0f * static_cast<float>(i);
        parameters.endPitchHertz = parameters.startPitchHertz;
        parameters.seed = i + 1;
        voices.push_back({std::make_shared<const engine::SoundSamples>(engine::Synthesize(parameters)),
                          0.5f / static_cast<float>(count), 0.8f + 0.03f * static_cast<float>(i),
                          -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(count)});
    }
    return voices;
}

void EngineMixer(benchmark::State& state) {
    const std::vector<VoiceSetup> voices = Voices(static_cast<int>(state.range(0)));
    engine::AudioMixer mixer;
    std::vector<float> out(FrameSamples * 2);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % FramesPerRestart == 0) {
            for (const VoiceSetup& voice : voices) {
                mixer.Play(voice.samples, engine::VoiceSettings{voice.gain, voice.pitch, voice.pan}, 1);
            }
        }
        mixer.Mix(out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    if (mixer.PlayingVoices() != static_cast<int>(voices.size())) {
        state.SkipWithError("a voice ended during the run");
    }
}

struct BareVoice {
    const float* data;
    std::size_t size;
    double position;
    double step;
    float left;
    float right;
};

// One frame of the bare mix; out of line, so that profilers can count it as they count the mixer's Mix.
[[gnu::noinline]] void BareMix(std::vector<BareVoice>& voices, std::vector<float>& out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (BareVoice& voice : voices) {
        double position = voice.position;
        for (std::size_t frame = 0; frame < FrameSamples && position + 1.0 < static_cast<double>(voice.size);
             ++frame) {
            const auto index = static_cast<std::size_t>(position);
            const auto fraction = static_cast<float>(position - static_cast<double>(index));
            const float sample = voice.data[index] + (voice.data[index + 1] - voice.data[index]) * fraction;
            out[2 * frame] += sample * voice.left;
            out[2 * frame + 1] += sample * voice.right;
            position += voice.step;
        }
        voice.position = position;
    }
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

void BareLoop(benchmark::State& state) {
    const std::vector<VoiceSetup> voices = Voices(static_cast<int>(state.range(0)));
    std::vector<BareVoice> playing;
    for (const VoiceSetup& voice : voices) {
        const float angle = (voice.pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
        playing.push_back({voice.samples->data(), voice.samples->size(), 0.0, voice.pitch,
                           voice.gain * std::cos(angle), voice.gain * std::sin(angle)});
    }
    std::vector<float> out(FrameSamples * 2);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % FramesPerRestart == 0) {
            for (BareVoice& voice : playing) {
                voice.position = 0.0;
            }
        }
        BareMix(playing, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(EngineMixer)->Arg(8)->Arg(32);
BENCHMARK(BareLoop)->Arg(8)->Arg(32);

} // namespace

BENCHMARK_MAIN();
