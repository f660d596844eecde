/*
 * Converts between WAV files and float samples, handling bytes in little-endian order whatever the
 * host's. ReadWav loads the whole file, walks its chunks until it meets the sample data, and
 * decodes that by the format chunk seen before it. Channels are averaged to mono before Resample
 * brings the result to the engine's rate. WriteWav goes the other way, building the header and
 * 16-bit samples in memory and handing them over in a single write.
 */
#include "engine/audio/WavFile.h"

#include "engine/core/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

constexpr std::uintmax_t MaximumFileBytes = 64u << 20;

// Starts from the last byte, the most significant: 0x44 0xAC gives 0xAC44, which is 44100. The
// caller must have checked that `count` bytes exist, and more than 4 would not fit the result.
std::uint32_t Little(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

struct Format {
    int encoding = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// Expects a format that ReadWav has accepted, so the default case is 32-bit float.
float DecodeSample(const unsigned char* at, const Format& format) {
    switch (format.bits) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
        return (static_cast<float>(at[0]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(Little(at, 2))) / 32768.0f;
    case 24: {
        // Moving the 24 bits to the top and back down copies the sign bit: FF FF FF becomes -1
        // instead of 16777215.
        const auto value = static_cast<std::int32_t>(Little(at, 3) << 8) >> 8;
        return static_cast<float>(value) / 8388608.0f;
    }
    default: {
        float value = 0.0f;
        const std::uint32_t bits = Little(at, 4);
        std::memcpy(&value, &bits, sizeof value);
        // NaN and infinities become silence, since one of them would spread through any later
        // mixing.
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    }
}

// Interpolates linearly between neighbouring samples, so a source with fewer than two is returned
// as it is.
SoundSamples Resample(const SoundSamples& source, int rate) {
    if (rate == AudioSampleRate || source.size() < 2) {
        return source;
    }
    const double step = static_cast<double>(rate) / AudioSampleRate;
    // Three samples at half the engine's rate have a step of 0.5 and give 2 / 0.5 + 1 = 5 samples.
    const auto count = static_cast<std::size_t>(static_cast<double>(source.size() - 1) / step) + 1;
    SoundSamples out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double position = static_cast<double>(i) * step;
        // Keeps `index + 1` inside the source: in that example the last position is 2, read as
        // index 1 with a fraction of 1.
        const auto index = std::min(static_cast<std::size_t>(position), source.size() - 2);
        const auto fraction = static_cast<float>(position - static_cast<double>(index));
        out[i] = source[index] + (source[index + 1] - source[index]) * fraction;
    }
    return out;
}

Result<SoundSamples> Failure(std::string error) {
    return Error{std::move(error)};
}

} // namespace

Result<SoundSamples> ReadWav(const std::filesystem::path& file) {
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(file, code);
    // On failure file_size returns the largest possible value, so the error code, not the size,
    // must pick the message.
    if (code || size > MaximumFileBytes) {
        return Failure(code ? "cannot be read: " + code.message() : "is over 64 MB");
    }
    std::ifstream stream(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(stream),
                                           std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return Failure("is not a RIFF WAVE file");
    }
    std::optional<Format> format;
    // Chunks start after the 12-byte RIFF header, and each needs 8 bytes for its tag and size.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t chunkBytes = Little(bytes.data() + at + 4, 4);
        const unsigned char* body = bytes.data() + at + 8;
        // The loop condition keeps this subtraction from going below zero, and later reads of the
        // body rely on this check.
        if (chunkBytes > bytes.size() - at - 8) {
            return Failure("has a truncated chunk");
        }
        // The bit depth ends at byte 16, so a shorter format chunk is passed over like an unknown
        // one.
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && chunkBytes >= 16) {
            format = Format{static_cast<int>(Little(body, 2)), static_cast<int>(Little(body + 2, 2)),
                            static_cast<int>(Little(body + 4, 4)), static_cast<int>(Little(body + 14, 2))};
            const bool pcm =
                format->encoding == 1 && (format->bits == 8 || format->bits == 16 || format->bits == 24);
            const bool floating = format->encoding == 3 && format->bits == 32;
            if (!(pcm || floating) || format->channels < 1 || format->channels > 2 || format->rate < 1000 ||
                format->rate > 192000) {
                return Failure("is not 8/16/24-bit PCM or 32-bit float, mono or stereo, at 1 to 192 kHz");
            }
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (!format) {
                return Failure("has its data before its format");
            }
            const std::size_t sampleBytes = static_cast<std::size_t>(format->bits / 8);
            const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(format->channels);
            // The division drops an incomplete last frame: 10 bytes of 16-bit stereo make 2
            // frames.
            SoundSamples mono(chunkBytes / frameBytes);
            for (std::size_t frame = 0; frame < mono.size(); ++frame) {
                float sum = 0.0f;
                for (int channel = 0; channel < format->channels; ++channel) {
                    sum += DecodeSample(
                        body + frame * frameBytes + static_cast<std::size_t>(channel) * sampleBytes, *format);
                }
                // The average keeps two full-scale channels within [-1, 1].
                mono[frame] = sum / static_cast<float>(format->channels);
            }
            return Resample(mono, format->rate);
        }
        // Chunks are padded to an even length, so a 5-byte body moves on by 14 bytes.
        at += 8 + chunkBytes + (chunkBytes & 1u);
    }
    return Failure("has no data chunk");
}

Result<void> WriteWav(const std::filesystem::path& file, std::span<const float> interleaved, int channels) {
    const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    // Emits the lowest byte first, the reverse of Little.
    const auto put = [&out](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            out.push_back(static_cast<unsigned char>(value >> (8 * i)));
        }
    };
    const auto tag = [&out](const char* text) { out.insert(out.end(), text, text + 4); };
    const auto rate = static_cast<std::uint32_t>(AudioSampleRate);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: the 44-byte header less 8.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(rate, 4);
    put(rate * blockAlign, 4);
    put(blockAlign, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (float sample : interleaved) {
        const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps 1 within 16 bits. The unsigned cast keeps a negative sample's bit
        // pattern, so -1 is stored as FF FF.
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))), 2);
    }
    return WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(out.data()), out.size()));
}

} // namespace engine
