#pragma once

#include "engine/audio/AudioFormat.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

// What reading a WAV file gave: its samples, or what is wrong with it.
struct WavReadResult {
    std::optional<SoundSamples> samples;
    std::string error;
};

// Reads a RIFF WAV file of 8-, 16- or 24-bit PCM or 32-bit float, mono or
// stereo, at any rate: mixed down to mono and resampled to AudioSampleRate.
// Anything else (another encoding, a truncated chunk, over 64 MB) is an error.
WavReadResult ReadWav(const std::filesystem::path& file);

// Writes `interleaved` (`channels` samples per frame, each clamped to
// [-1, 1]) as 16-bit PCM at AudioSampleRate. False when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, std::span<const float> interleaved, int channels);

} // namespace engine
