#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Result.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The shape of one period of a synthesised sound's oscillator.
enum class Wave { Square, Sawtooth, Triangle, Sine, Noise };

template <> struct EnumNames<Wave> {
    static constexpr std::array<std::pair<Wave, const char*>, 5> names = {{
        {Wave::Square, "Square"},
        {Wave::Sawtooth, "Sawtooth"},
        {Wave::Triangle, "Triangle"},
        {Wave::Sine, "Sine"},
        {Wave::Noise, "Noise"},
    }};
};

// A short sound as arcade effects are designed: an oscillator whose pitch
// slides from a start to an end (with vibrato on top), mixed with noise,
// through a low-pass filter whose cutoff slides too, shaped by an envelope
// that rises over the attack, holds over the sustain and falls over the
// decay. The sound lasts `durationSeconds`: an envelope longer than that is
// cut (with a short fade, so the cut does not click), a shorter one leaves
// silence. With `notes`, the sound is that sequence of notes instead, each
// `durationSeconds` long at the start and end pitch moved by its semitones.
struct SynthParameters {
    Wave wave = Wave::Square;
    float durationSeconds = 0.3f;
    float attackSeconds = 0.01f;
    float sustainSeconds = 0.1f;
    float decaySeconds = 0.19f;
    // Oscillator frequency at the start and at the end of the sound (of each note), sliding exponentially.
    float startPitchHertz = 440.0f;
    float endPitchHertz = 440.0f;
    // Vibrato: the pitch swings by this fraction of itself (0 none, 1 a full octave down to twice) ...
    float vibratoDepth = 0.0f;
    // ... this many times a second.
    float vibratoHertz = 6.0f;
    // How much of the signal is white noise instead of the wave (0 none, 1 all).
    float noise = 0.0f;
    // The low-pass filter's cutoff at the start and at the end, sliding exponentially.
    float filterStartHertz = 20000.0f;
    float filterEndHertz = 20000.0f;
    // The noise generator's seed: the same parameters always give the same samples.
    int seed = 1;
    // Semitones from the pitch, one per note; empty for one plain sound.
    std::vector<int> notes;
};

// A parameter outside what synthesis accepts: the field's name and what it should be.
struct SynthProblem {
    std::string field;
    std::string expected;
};

// Every value finite and in range (NaN and infinities are refused by name).
Result<void, SynthProblem> CheckSynth(const SynthParameters& parameters);

// The sound's mono samples at AudioSampleRate, each within [-1, 1]. Pure: the
// same parameters give the same samples. Parameters that CheckSynth refuses
// give no samples at all, never a crash.
std::vector<float> Synthesize(const SynthParameters& parameters);

} // namespace engine
