#include "engine/audio/Sound.h"

#include "engine/audio/WavFile.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

void Sound::Describe(TypeBuilder<Sound>& type) {
    type.Menu("Engine/Sound", "Sound");
    type.Field("wave", &SynthParameters::wave);
    type.Field("durationSeconds", &SynthParameters::durationSeconds);
    type.Field("attackSeconds", &SynthParameters::attackSeconds);
    type.Field("sustainSeconds", &SynthParameters::sustainSeconds);
    type.Field("decaySeconds", &SynthParameters::decaySeconds);
    type.Field("startPitchHertz", &SynthParameters::startPitchHertz);
    type.Field("endPitchHertz", &SynthParameters::endPitchHertz);
    type.Field("vibratoDepth", &SynthParameters::vibratoDepth);
    type.Field("vibratoHertz", &SynthParameters::vibratoHertz);
    type.Field("noise", &SynthParameters::noise);
    type.Field("filterStartHertz", &SynthParameters::filterStartHertz);
    type.Field("filterEndHertz", &SynthParameters::filterEndHertz);
    type.Field("seed", &SynthParameters::seed);
    type.Field("notes", &SynthParameters::notes);
    type.Field("volume", &Sound::volume).Range(0.0, 1.0);
    type.Field("voiceLimit", &Sound::voiceLimit).Range(1, 32);
    type.Field("file", &Sound::file);
}

void Sound::OnLoaded(const ReadContext& context) {
    // Synthesis waits for the first play (the music's can take longer than the rest of the start);
    // only a file is read now, being the one that can be missing or broken in ways the parameters
    // alone do not show.
    const Result<void, SynthProblem> built = file.Empty() ? CheckSynth(*this) : Build();
    if (!built) {
        context.Child(built.Error().field).Fail("expected " + built.Error().expected);
    }
}

Result<void, SynthProblem> Sound::Build() const {
    if (!file.Empty()) {
        Result<SoundSamples> read = ReadWav(file.Locate());
        if (!read) {
            samples = std::make_shared<const SoundSamples>();
            return SynthProblem{"file", "a usable WAV file: " + file.path + " " + read.Error().message};
        }
        samples = std::make_shared<const SoundSamples>(std::move(read).Value());
        return {};
    }
    Result<void, SynthProblem> valid = CheckSynth(*this);
    samples = std::make_shared<const SoundSamples>(valid ? Synthesize(*this) : SoundSamples{});
    return valid;
}

const SharedSamples& Sound::Samples() const {
    if (!samples) {
        // Unusable parameters leave no samples; loading reported them already.
        static_cast<void>(Build());
    }
    return samples;
}

std::size_t Sound::MemoryBytes() const {
    return Samples()->size() * sizeof(float);
}

float Sound::DurationSeconds() const {
    return static_cast<float>(Samples()->size()) / AudioSampleRate;
}

} // namespace engine
