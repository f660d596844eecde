/*
 * Builds small WAV files byte by byte, writes them to a temporary folder and checks the samples
 * that engine::ReadWav returns. Bytes encodes a known ramp in the given shape, and the test
 * evaluates the same ramp at the resampled positions for its expected values. Because the signal
 * is a straight line, interpolating linearly between two frames lands on it again, so one formula
 * serves both sides.
 */
#include "engine/audio/AudioFormat.h"
#include "engine/audio/WavFile.h"
#include "tests/support/TemporaryDirectory.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A WAV file as other tools write them: any rate, mono or stereo, PCM or float, and an odd-sized
// chunk of their own before the data (RIFF pads it to an even length).
struct WavShape {
    const char* name;
    int bits;
    bool floating;
    int channels;
    int rate;
};

// The signal written: a ramp on the left, half of it on the right; read back mixed to mono.
float Left(double frame, int frames) {
    // Runs from -0.45 at frame 0 to 0.45 at the last frame, inside full scale. The frame is a
    // double so that positions between two frames can be asked for; frames must exceed 1, or this
    // divides by zero.
    return static_cast<float>(0.9 * frame / (frames - 1) - 0.45);
}

std::string Bytes(const WavShape& shape, int frames) {
    std::string data;
    // Low byte first, as RIFF stores numbers: 22050 is 0x5622, so four bytes come out as 22 56 00
    // 00.
    auto put = [](std::string& into, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            into.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
        }
    };
    for (int frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < shape.channels; ++channel) {
            const float value = Left(frame, frames) * (channel == 0 ? 1.0f : 0.5f);
            if (shape.floating) {
                std::uint32_t bits = 0;
                std::memcpy(&bits, &value, sizeof bits);
                put(data, bits, 4);
            } else if (shape.bits == 8) {
                // 8-bit WAV samples are unsigned around 128: 0.45 gives 185.6, stored as 186.
                put(data, static_cast<std::uint32_t>(std::lround(value * 128.0f + 128.0f)), 1);
            } else {
                const long scaled = std::lround(value * static_cast<float>(1L << (shape.bits - 1)));
                // The cast keeps the two's complement pattern of a negative sample, and put then
                // drops the bytes above the sample's width.
                put(data, static_cast<std::uint32_t>(scaled), shape.bits / 8);
            }
        }
    }
    std::string body = "WAVE";
    body += "fmt ";
    put(body, 16, 4);
    put(body, shape.floating ? 3 : 1, 2);
    put(body, static_cast<std::uint32_t>(shape.channels), 2);
    put(body, static_cast<std::uint32_t>(shape.rate), 4);
    const int blockAlign = shape.channels * shape.bits / 8;
    put(body, static_cast<std::uint32_t>(shape.rate * blockAlign), 4);
    put(body, static_cast<std::uint32_t>(blockAlign), 2);
    put(body, static_cast<std::uint32_t>(shape.bits), 2);
    body += "note";
    put(body, 3, 4);
    body += "abc";
    // The chunk's size stays 3; this pad byte is not counted in it, so a reader must skip it to
    // find the data chunk.
    body.push_back('\0');
    body += "data";
    put(body, static_cast<std::uint32_t>(data.size()), 4);
    body += data;
    std::string file = "RIFF";
    put(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

class WavShapeTest : public testing::TestWithParam<WavShape> {};

TEST_P(WavShapeTest, ReadsAsTheSameSoundInMonoAtTheMixersRate) {
    const WavShape& shape = GetParam();
    constexpr int Frames = 200;
    testing_support::TemporaryDirectory folder;
    const auto file = folder.Path() / "sound.wav";
    std::ofstream(file, std::ios::binary) << Bytes(shape, Frames);

    const engine::Result<engine::SoundSamples> read = engine::ReadWav(file);
    ASSERT_TRUE(read) << read.Error().message;
    const engine::SoundSamples& samples = *read;
    const double step = static_cast<double>(shape.rate) / engine::AudioSampleRate;
    // The last sample may not lie past the last frame: with a step of 2, 199 / 2 gives 99, plus
    // the one at 0 makes 100.
    ASSERT_EQ(samples.size(), static_cast<std::size_t>((Frames - 1) / step) + 1);
    // The right channel is half the left, so their mean is (1 + 0.5) / 2 of the ramp.
    const float mix = shape.channels == 2 ? 0.75f : 1.0f;
    const float tolerance = shape.bits == 8 ? 1.5f / 128.0f : 1e-4f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        ASSERT_NEAR(samples[i], mix * Left(static_cast<double>(i) * step, Frames), tolerance) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, WavShapeTest,
                         testing::Values(WavShape{"Pcm8StereoAt22050", 8, false, 2, 22050},
                                         WavShape{"Pcm16MonoAt44100", 16, false, 1, 44100},
                                         WavShape{"Pcm24MonoAt48000", 24, false, 1, 48000},
                                         WavShape{"FloatStereoAt96000", 32, true, 2, 96000}),
                         [](const testing::TestParamInfo<WavShape>& info) { return info.param.name; });

} // namespace
