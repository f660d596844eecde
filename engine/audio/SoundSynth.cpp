/*
 * Renders a parameter set into mono samples, refusing it first if a value is out of bounds.
 * Synthesize runs CheckSynth itself, then renders one plain note, or one per semitone offset, into
 * the same buffer. For each sample the pitch advances a phase, the wave at that phase is mixed
 * with noise, and the low-pass filter and then the envelope are applied. Those steps divide by the
 * start pitch and start cutoff, so they rely on the check having proved both positive.
 */
#include "engine/audio/SoundSynth.h"

#include "engine/audio/AudioFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <numbers>

namespace engine {
namespace {

// Caps a single note and also all notes together, which bounds the size of the sample buffer.
constexpr float MaximumSeconds = 30.0f;
constexpr float MaximumHertz = 20000.0f;
constexpr int MaximumNotes = 256;
constexpr int MaximumSemitones = 48;
// A cut envelope fades out over this long rather than stopping in mid-wave.
constexpr float CutFadeSeconds = 0.005f;

struct Bound {
    const char* field;
    float value;
    float lowest;
    float highest;
    // False shuts out the lowest value itself, as for the pitches and cutoffs, where 0 would break
    // the ratios.
    bool lowestAllowed;
};

Result<void, SynthProblem> InBounds(const Bound& bound) {
    const bool aboveLowest = bound.lowestAllowed ? bound.value >= bound.lowest : bound.value > bound.lowest;
    // Written so that NaN fails both comparisons.
    if (aboveLowest && bound.value <= bound.highest) {
        return {};
    }
    // A duration of 0 yields "a number > 0 and <= 30".
    return SynthProblem{bound.field,
                        fmt::format("a number {} {:g} and <= {:g}", bound.lowestAllowed ? ">=" : ">",
                                    bound.lowest, bound.highest)};
}

// xorshift32: tiny, and the same on every platform.
class NoiseSource {
public:
    // Seed 0 becomes state 1; a xorshift state of 0 would stay 0 for good.
    explicit NoiseSource(int seed) : state(static_cast<std::uint32_t>(seed) * 2654435761u + 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits fit a float exactly, and dividing by 2^23 maps them to [-1, 1).
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state;
};

float WaveValue(Wave wave, double phase, float noiseSample) {
    const auto cycle = static_cast<float>(phase - std::floor(phase));
    switch (wave) {
    case Wave::Square:
        return cycle < 0.5f ? 0.5f : -0.5f;
    case Wave::Sawtooth:
        return 1.0f - 2.0f * cycle;
    case Wave::Triangle:
        return cycle < 0.5f ? 4.0f * cycle - 1.0f : 3.0f - 4.0f * cycle;
    case Wave::Sine:
        return std::sin(2.0f * std::numbers::pi_v<float> * cycle);
    case Wave::Noise:
        return noiseSample;
    }
    return 0.0f;
}

// The envelope's level `t` seconds into a sound of `length` seconds.
float Envelope(const SynthParameters& p, float t, float length) {
    float level = 0.0f;
    // An attack of 0 never enters this branch, so it never divides by zero; the decay branch is
    // guarded the same way.
    if (t < p.attackSeconds) {
        level = t / p.attackSeconds;
    } else if (t < p.attackSeconds + p.sustainSeconds) {
        level = 1.0f;
    } else if (t < p.attackSeconds + p.sustainSeconds + p.decaySeconds) {
        // With the default times, t = 0.205 is 0.095 s into a decay of 0.19 s, giving a level of
        // 0.5.
        level = 1.0f - (t - p.attackSeconds - p.sustainSeconds) / p.decaySeconds;
    }
    const float toEnd = length - t;
    return toEnd < CutFadeSeconds ? level * std::max(0.0f, toEnd / CutFadeSeconds) : level;
}

// One note: `pitchScale` moves both pitches; noise and filter state carry over between notes.
void SynthesizeNote(const SynthParameters& p, float pitchScale, NoiseSource& noise, float& filtered,
                    std::vector<float>& out) {
    // A very short duration can round to 0 samples; the loop is then skipped, and so is its
    // division by `length`.
    const auto count = static_cast<std::size_t>(std::lround(p.durationSeconds * AudioSampleRate));
    const float length = static_cast<float>(count) / AudioSampleRate;
    const float pitchRatio = p.endPitchHertz / p.startPitchHertz;
    const float filterRatio = p.filterEndHertz / p.filterStartHertz;
    double phase = 0.0;
    // Noise as a wave is held for one period of the pitch, so its pitch is heard too.
    float heldNoise = noise.Next();
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / AudioSampleRate;
        const float progress = t / length;
        const float vibrato =
            1.0f + p.vibratoDepth * 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * p.vibratoHertz * t);
        // Raising the ratio to the progress makes equal times cover equal musical intervals: 440
        // to 880 Hz passes about 622 Hz halfway, not 660.
        const float hertz = p.startPitchHertz * pitchScale * std::pow(pitchRatio, progress) * vibrato;
        const double before = phase;
        phase += static_cast<double>(hertz) / AudioSampleRate;
        // Doubling the phase makes its whole part change every half cycle: going from 0.4 to 0.6
        // takes it from 0 to 1 and draws a new held value.
        if (std::floor(phase * 2.0) != std::floor(before * 2.0)) {
            heldNoise = noise.Next();
        }
        // Drawn even when `noise` is 0, so changing the noise mix does not shift the random
        // sequence.
        const float white = noise.Next();
        const float raw = (1.0f - p.noise) * WaveValue(p.wave, phase, heldNoise) + p.noise * white;
        const float cutoff =
            std::min(p.filterStartHertz * std::pow(filterRatio, progress), 0.45f * AudioSampleRate);
        // One-pole smoothing: the higher the cutoff, the closer `blend` is to 1 and the more
        // closely `filtered` follows the raw signal.
        const float blend = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / AudioSampleRate);
        filtered += (raw - filtered) * blend;
        out.push_back(std::clamp(filtered * Envelope(p, t, length), -1.0f, 1.0f));
    }
}

} // namespace

Result<void, SynthProblem> CheckSynth(const SynthParameters& p) {
    const Bound bounds[] = {
        {"durationSeconds", p.durationSeconds, 0.0f, MaximumSeconds, false},
        {"attackSeconds", p.attackSeconds, 0.0f, MaximumSeconds, true},
        {"sustainSeconds", p.sustainSeconds, 0.0f, MaximumSeconds, true},
        {"decaySeconds", p.decaySeconds, 0.0f, MaximumSeconds, true},
        {"startPitchHertz", p.startPitchHertz, 0.0f, MaximumHertz, false},
        {"endPitchHertz", p.endPitchHertz, 0.0f, MaximumHertz, false},
        {"vibratoDepth", p.vibratoDepth, 0.0f, 1.0f, true},
        {"vibratoHertz", p.vibratoHertz, 0.0f, 100.0f, true},
        {"noise", p.noise, 0.0f, 1.0f, true},
        {"filterStartHertz", p.filterStartHertz, 0.0f, MaximumHertz, false},
        {"filterEndHertz", p.filterEndHertz, 0.0f, MaximumHertz, false},
    };
    for (const Bound& bound : bounds) {
        if (Result<void, SynthProblem> inBounds = InBounds(bound); !inBounds) {
            return inBounds;
        }
    }
    // Checked before the loop, so an overlong list is refused without walking it.
    if (p.notes.size() > MaximumNotes) {
        return SynthProblem{"notes", fmt::format("at most {} notes", MaximumNotes)};
    }
    for (int note : p.notes) {
        if (note < -MaximumSemitones || note > MaximumSemitones) {
            return SynthProblem{"notes", fmt::format("semitones from -{0} to {0}", MaximumSemitones)};
        }
    }
    // 40 notes of 1 s each pass the checks above but are refused here.
    if (p.notes.size() * p.durationSeconds > MaximumSeconds) {
        return SynthProblem{"notes", fmt::format("notes lasting at most {:g} seconds together", MaximumSeconds)};
    }
    return {};
}

std::vector<float> Synthesize(const SynthParameters& p) {
    std::vector<float> samples;
    if (!CheckSynth(p)) {
        return samples;
    }
    NoiseSource noise(p.seed);
    float filtered = 0.0f;
    if (p.notes.empty()) {
        SynthesizeNote(p, 1.0f, noise, filtered, samples);
        return samples;
    }
    for (int note : p.notes) {
        // Twelve semitones double the pitch, and -12 halves it.
        SynthesizeNote(p, std::exp2(static_cast<float>(note) / 12.0f), noise, filtered, samples);
    }
    return samples;
}

} // namespace engine
