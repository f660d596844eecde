#pragma once

#include "engine/audio/AudioFormat.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <span>

namespace engine {

// Reads a RIFF WAV file of 8-, 16- or 24-bit PCM or 32-bit float, mono or
// stereo, at any rate: mixed down to mono and resampled to AudioSampleRate.
// Anything else (another encoding, a truncated chunk, over 64 MB) is an error,
// a phrase that follows the file's name ("is not a RIFF WAVE file").
Result<SoundSamples> ReadWav(const std::filesystem::path& file);

// Writes `interleaved` (`channels` samples per frame, each clamped to
// [-1, 1]) as 16-bit PCM at AudioSampleRate. The file is replaced whole or
// not at all (a baked sound may be overwriting the one its asset plays); the
// error names the file and the step that failed.
Result<void> WriteWav(const std::filesystem::path& file, std::span<const float> interleaved, int channels);

} // namespace engine
