/*
 * Checks the synthesiser as a plain function from parameters to samples, and then the Sound asset
 * built on it. CheckSynth names the first unusable field, and Synthesize returns no samples for
 * parameters it refuses, so the two are tested side by side. The asset tests write JSON and WAV
 * files to a temporary folder and load them through a database, where a bad parameter or an
 * unreadable WAV file must turn into an AssetError that points at the field responsible.
 */
#include "engine/audio/SoundSynth.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioFormat.h"
#include "engine/assets/AssetsModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/Sound.h"
#include "engine/audio/WavFile.h"
#include "engine/core/AssetError.h"
#include "tests/support/TemporaryDirectory.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

using engine::SynthParameters;

// Any comparison with NaN is false, so a range check that only asks whether a value is too small
// or too large would let it through. The cases below use it for that reason.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// An empty list also passes, so the tests check the size as well.
bool AllInRange(const std::vector<float>& samples) {
    return std::all_of(samples.begin(), samples.end(),
                       [](float s) { return std::isfinite(s) && s >= -1.0f && s <= 1.0f; });
}

// Without noise the seed would have nothing to change, so noise is turned on; the slide, vibrato
// and filter put more of the synthesiser under the repeat check. The comparison is exact, sample
// by sample.
TEST(SoundSynthTest, TheSameParametersGiveTheSameSamplesAndTheSeedChangesTheNoise) {
    SynthParameters noisy;
    noisy.noise = 0.5f;
    noisy.vibratoDepth = 0.3f;
    noisy.endPitchHertz = 1200.0f;
    noisy.filterEndHertz = 800.0f;
    const std::vector<float> first = engine::Synthesize(noisy);
    EXPECT_EQ(first, engine::Synthesize(noisy));
    ASSERT_EQ(first.size(),
              static_cast<std::size_t>(std::lround(noisy.durationSeconds * engine::AudioSampleRate)));
    EXPECT_TRUE(AllInRange(first));
    noisy.seed = 2;
    EXPECT_NE(first, engine::Synthesize(noisy));
}

TEST(SoundSynthTest, TheOscillatorRunsAtThePitchAndNotesMoveItBySemitones) {
    // A sine at 441 Hz crosses zero upwards 441 times a second; an octave up, twice as often.
    const auto upwardCrossings = [](const std::vector<float>& samples, std::size_t from, std::size_t to) {
        int count = 0;
        // Begins one past from, because each step looks back at the sample before it.
        for (std::size_t i = from + 1; i < to; ++i) {
            count += samples[i - 1] < 0.0f && samples[i] >= 0.0f ? 1 : 0;
        }
        return count;
    };
    SynthParameters sine;
    sine.wave = engine::Wave::Sine;
    sine.startPitchHertz = sine.endPitchHertz = 441.0f;
    sine.durationSeconds = 1.0f;
    sine.attackSeconds = 0.0f;
    // The sustain covers the whole note. A sound that had faded to zero would stop crossing and
    // spoil the count.
    sine.sustainSeconds = 1.0f;
    // Semitones relative to the pitch: 0 leaves it at 441 Hz and 12 doubles it to 882 Hz.
    sine.notes = {0, 12};
    const std::vector<float> samples = engine::Synthesize(sine);
    // Each note lasts the full duration, so two notes of one second give two seconds of samples.
    // The halves are then counted separately, with a tolerance of 2 for crossings at the edges.
    ASSERT_EQ(samples.size(), 2u * engine::AudioSampleRate);
    EXPECT_NEAR(upwardCrossings(samples, 0, engine::AudioSampleRate), 441, 2);
    EXPECT_NEAR(upwardCrossings(samples, engine::AudioSampleRate, samples.size()), 882, 2);
}

// Each case is refused naming its field, or gives a defined sound: finite, within full scale, as long as
// asked.
TEST(SoundSynthTest, EdgeCasesAreRefusedByFieldOrGiveADefinedSound) {
    struct Case {
        const char* name;
        // Changes one aspect of the default parameters. The defaults have to be valid themselves,
        // or a case would be refused for some other field.
        std::function<void(SynthParameters&)> change;
        // Null when the parameters must be accepted.
        const char* refusedField;
    };
    // An attack longer than the sound is allowed, but an infinite one is refused. The sound of one
    // sample rests on rounding: 1/44100 s times 44100 may land just below 1, and lround still
    // gives 1 where cutting off would give 0.
    const Case cases[] = {
        {"zero duration", [](SynthParameters& p) { p.durationSeconds = 0.0f; }, "durationSeconds"},
        {"negative duration", [](SynthParameters& p) { p.durationSeconds = -1.0f; }, "durationSeconds"},
        {"NaN duration", [](SynthParameters& p) { p.durationSeconds = NaN; }, "durationSeconds"},
        {"pitch 0", [](SynthParameters& p) { p.startPitchHertz = 0.0f; }, "startPitchHertz"},
        {"NaN end pitch", [](SynthParameters& p) { p.endPitchHertz = NaN; }, "endPitchHertz"},
        {"infinite attack",
         [](SynthParameters& p) { p.attackSeconds = std::numeric_limits<float>::infinity(); },
         "attackSeconds"},
        {"NaN noise", [](SynthParameters& p) { p.noise = NaN; }, "noise"},
        {"noise above 1", [](SynthParameters& p) { p.noise = 1.5f; }, "noise"},
        {"filter at 0", [](SynthParameters& p) { p.filterEndHertz = 0.0f; }, "filterEndHertz"},
        {"note far off",
         [](SynthParameters& p) {
             // A single note out of range refuses the whole list, even though the first one is
             // fine.
             p.notes = {0, 90};
         },
         "notes"},
        {"attack longer than the sound", [](SynthParameters& p) { p.attackSeconds = 5.0f; }, nullptr},
        {"no envelope at all",
         [](SynthParameters& p) { p.attackSeconds = p.sustainSeconds = p.decaySeconds = 0.0f; }, nullptr},
        {"one sample long", [](SynthParameters& p) { p.durationSeconds = 1.0f / engine::AudioSampleRate; },
         nullptr},
        {"all noise through a closed filter",
         [](SynthParameters& p) {
             p.wave = engine::Wave::Noise;
             p.noise = 1.0f;
             p.filterStartHertz = p.filterEndHertz = 1.0f;
         },
         nullptr},
        {"highest pitches with full vibrato",
         [](SynthParameters& p) {
             // Close to half the sample rate, 22050 Hz, with the vibrato pushing the pitch further
             // still. The result must stay finite and within full scale.
             p.startPitchHertz = p.endPitchHertz = 20000.0f;
             p.vibratoDepth = 1.0f;
             p.vibratoHertz = 100.0f;
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SynthParameters parameters;
        c.change(parameters);
        const engine::Result<void, engine::SynthProblem> valid = engine::CheckSynth(parameters);
        // Called for refused parameters too: it has to return an empty list by itself, without
        // relying on the caller to have asked CheckSynth first.
        const std::vector<float> samples = engine::Synthesize(parameters);
        if (c.refusedField != nullptr) {
            // Asserted before the error is read, since there is an error only when the check has
            // failed.
            ASSERT_FALSE(valid);
            EXPECT_EQ(valid.Error().field, c.refusedField);
            EXPECT_TRUE(samples.empty());
        } else {
            // The text after the stream operator is evaluated only when the assertion fails, so
            // Error() is not touched on a valid result.
            ASSERT_TRUE(valid) << valid.Error().field;
            EXPECT_EQ(samples.size(), static_cast<std::size_t>(
                                          std::lround(parameters.durationSeconds * engine::AudioSampleRate)));
            EXPECT_TRUE(AllInRange(samples));
        }
    }
}

TEST(SoundSynthTest, AnEnvelopeCutByTheDurationFadesToSilenceInsteadOfClicking) {
    SynthParameters cut;
    // A square wave keeps the same size between its jumps, so a quiet last sample shows a fade and
    // not a chance crossing through zero.
    cut.wave = engine::Wave::Square;
    cut.attackSeconds = 0.0f;
    cut.sustainSeconds = 10.0f;
    const std::vector<float> samples = engine::Synthesize(cut);
    ASSERT_FALSE(samples.empty());
    // Still loud halfway, so the fade sits near the end and does not thin out the whole sound.
    EXPECT_GT(std::abs(samples[samples.size() / 2]), 0.3f);
    EXPECT_LT(std::abs(samples.back()), 0.01f);
}

class SoundAssetTest : public ::testing::Test {
protected:
    // The types must be registered before a file is loaded, because the JSON names its class as
    // the string "Sound". No world is needed for that.
    SoundAssetTest() { engine::ModuleTable{engine::AssetsModule(), engine::AudioModule()}.RegisterTypes(); }
    void Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the text is fully
        // on disk before anything reads it.
        std::ofstream(folder / name) << text;
    }
    testing_support::TemporaryDirectory folder;
};

// The attack of 0.5 is there as a valid neighbour: the pointer must single out the pitch and not
// merely the first field in the file.
TEST_F(SoundAssetTest, ABadValueIsAnAssetErrorNamingTheFileAndTheField) {
    Write("bad.json", R"({"type": "Sound", "attackSeconds": 0.5, "startPitchHertz": 0})");
    engine::AssetDatabase database(folder.Path());
    try {
        database.Load<engine::Sound>("bad.json");
        FAIL() << "a pitch of 0 loaded";
    } catch (const engine::AssetError& error) {
        EXPECT_EQ(error.file, "bad.json");
        EXPECT_EQ(error.pointer, "/startPitchHertz");
    }
}

TEST_F(SoundAssetTest, AWavFileReplacesTheSynthesisAndAnUnusableOneIsNamed) {
    Write("tone.json", R"({"type": "Sound", "file": "tone.wav", "volume": 0.5})");
    Write("broken.json", R"({"type": "Sound", "file": "broken.wav"})");
    // The marks RIFF and WAVE stand where a WAV file has them but no usable chunk follows, so
    // looking at the marks alone would not be enough to refuse it.
    Write("broken.wav", "RIFF....WAVEjunk");
    const std::vector<float> ramp{0.0f, 0.25f, 0.5f, -0.5f};
    ASSERT_TRUE(engine::WriteWav(folder / "tone.wav", ramp, 1));
    // A write that cannot be made says which file and why.
    const engine::Result<void> refused = engine::WriteWav(folder / "no-such-folder" / "tone.wav", ramp, 1);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.Error().message.find("no-such-folder/tone.wav"), std::string::npos) << refused.Error().message;
    engine::AssetDatabase database(folder.Path());
    const auto tone = database.Load<engine::Sound>("tone.json");
    // Four samples in and four out: the samples come from the file and not from the synthesiser,
    // whose length would follow the duration.
    ASSERT_EQ(tone->Samples()->size(), ramp.size());
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        // The values come back unscaled although the asset has a volume of 0.5, so the volume is
        // not worked into the samples. The tolerance of 0.0000625 leaves room for about two steps
        // of a 16-bit sample.
        EXPECT_NEAR((*tone->Samples())[i], ramp[i], 1.0f / 16000.0f);
    }
    // Four floats of four bytes, 16 in all.
    EXPECT_EQ(tone->MemoryBytes(), ramp.size() * sizeof(float));
    try {
        database.Load<engine::Sound>("broken.json");
        FAIL() << "a broken WAV file loaded";
    } catch (const engine::AssetError& error) {
        // The fault lies in broken.wav, but the error points at the JSON field that names it.
        EXPECT_EQ(error.pointer, "/file");
    }
}

} // namespace
