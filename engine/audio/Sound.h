#pragma once

#include "engine/assets/AssetFile.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/DataAsset.h"

#include <cstddef>

namespace engine {

template <typename T> class TypeBuilder;

// A sound asset: synthesised from designer parameters when it is first
// played, or read from a WAV file (`file`, relative to assets/) where a
// designer has one, when it is loaded.
//
// File format (JSON, "type": "Sound"), every field optional:
//   {"type": "Sound", "wave": "Square", "durationSeconds": 0.3,
//    "attackSeconds": 0.01, "sustainSeconds": 0.1, "decaySeconds": 0.19,
//    "startPitchHertz": 440, "endPitchHertz": 880, "vibratoDepth": 0, "vibratoHertz": 6,
//    "noise": 0, "filterStartHertz": 20000, "filterEndHertz": 20000, "seed": 1,
//    "notes": [0, 4, 7], "file": "", "volume": 1, "voiceLimit": 4}
// A value out of range is an asset error naming the file and the field.
class Sound : public DataAsset, public SynthParameters {
public:
    using Reflected = engine::ReflectedClass<Sound, DataAsset>;
    static void Describe(TypeBuilder<Sound>& type);

    // A WAV file that replaces the synthesis; empty for none.
    AssetFile file;
    // Gain of every play of this sound, 0 to 1.
    float volume = 1.0f;
    // At most this many voices play the sound at once; a further play takes over its oldest voice.
    int voiceLimit = 4;

    void OnLoaded(const ReadContext& context) override;

    // The samples, made on first call (read at load for a file): call Build
    // after changing parameters. Empty when the parameters are invalid.
    const SharedSamples& Samples() const;
    // Synthesises (or reads) the samples afresh from the current parameters.
    // The problem (leaving no samples) when the parameters or the file are unusable.
    Result<void, SynthProblem> Build() const;
    // Bytes the samples take in memory.
    std::size_t MemoryBytes() const;
    float DurationSeconds() const;

private:
    mutable SharedSamples samples;
};

} // namespace engine
