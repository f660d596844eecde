/*
 * Drives the mixer alone, with no device and no world: sounds are made as arrays of samples,
 * played, and mixed into buffers whose peaks are compared with values worked out by hand. The
 * output is interleaved stereo, two floats per frame with the left one first. Unless the mixer is
 * paused, a mix also moves voices and music on, so the number of frames mixed before a check is
 * part of what it tests.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using engine::AudioMixer;
using engine::VoiceSettings;

// A full-scale square wave, as loud as a sound can be made.
engine::SharedSamples Loud(std::size_t count = 4410) {
    auto samples = std::make_shared<engine::SoundSamples>(count);
    // Fifty samples up and fifty down, a period of 100 samples. Sample 49 is 1, sample 50 is -1
    // and sample 100 is 1 again.
    for (std::size_t i = 0; i < count; ++i) {
        (*samples)[i] = (i / 50) % 2 == 0 ? 1.0f : -1.0f;
    }
    return samples;
}

// A flat signal makes gains easy to read: whatever leaves the mixer is the value times the gain,
// at every frame.
engine::SharedSamples Constant(float value, std::size_t count) {
    return std::make_shared<engine::SoundSamples>(count, value);
}

// The size of the buffer tells the mixer how many frames to make.
std::vector<float> Mix(AudioMixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.Mix(out);
    return out;
}

// Channel 0 is the left side and 1 the right; the default of 2 takes both. An empty buffer has a
// peak of 0.
float Peak(const std::vector<float>& samples, std::size_t channel = 2) {
    float peak = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (channel == 2 || i % 2 == channel) {
            peak = std::max(peak, std::abs(samples[i]));
        }
    }
    return peak;
}

TEST(AudioMixerTest, FortyPlaysOfOneSoundAtOnceKeepToItsLimitAndUnderFullScale) {
    AudioMixer mixer;
    // Equal contents but separate arrays. Voices are counted by the address of their samples, so
    // the two are different sounds with a limit each.
    const engine::SharedSamples take = Loud();
    const engine::SharedSamples other = Loud();
    mixer.Play(other, VoiceSettings{}, 4);
    for (int i = 0; i < 40; ++i) {
        // An id of 0 would mean the play was refused. Plays beyond the limit still get a voice, by
        // ending an older one.
        EXPECT_NE(mixer.Play(take, VoiceSettings{}, 4), 0u);
    }
    EXPECT_EQ(mixer.PlayingVoices(take.get()), 4);
    // The other sound's voice was not taken over by the burst.
    EXPECT_EQ(mixer.PlayingVoices(other.get()), 1);
    // Five voices at full scale are left, four of one sound and one of the other, which gives the
    // limiter real work. The lower bound catches a limiter that meets the ceiling by turning
    // everything far down.
    const std::vector<float> out = Mix(mixer, 2000);
    EXPECT_LE(Peak(out), AudioMixer::Ceiling + 1e-6f);
    EXPECT_GT(Peak(out), 0.5f * AudioMixer::Ceiling);
}

TEST(AudioMixerTest, ThePlayOverTheLimitTakesOverTheOldestVoice) {
    AudioMixer mixer;
    const engine::SharedSamples sound = Loud();
    const engine::VoiceId first = mixer.Play(sound, VoiceSettings{}, 2);
    const engine::VoiceId second = mixer.Play(sound, VoiceSettings{}, 2);
    const engine::VoiceId third = mixer.Play(sound, VoiceSettings{}, 2);
    // The id of a voice that was taken over must report it as stopped, and not answer for the
    // voice that replaced it.
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(third));
}

// The three numbers in VoiceSettings are gain, pitch and pan, with pan running from -1 at the left
// to 1 at the right.
TEST(AudioMixerTest, PanGainAndPitchShapeTheVoice) {
    AudioMixer mixer;
    mixer.Play(Constant(0.5f, 1000), VoiceSettings{1.0f, 1.0f, -1.0f}, 1);
    const std::vector<float> left = Mix(mixer, 100);
    EXPECT_NEAR(Peak(left, 0), 0.5f, 1e-5f);
    EXPECT_NEAR(Peak(left, 1), 0.0f, 1e-5f);

    // Centred, each side gets the equal-power share.
    AudioMixer centred;
    centred.Play(Constant(0.5f, 1000), VoiceSettings{0.5f, 1.0f, 0.0f}, 1);
    // A sample of 0.5 at gain 0.5 is 0.25, and the centre share sqrt(0.5) brings each side to
    // about 0.177.
    EXPECT_NEAR(Peak(Mix(centred, 100), 1), 0.25f * std::sqrt(0.5f), 1e-5f);

    // Twice the pitch plays the samples in half the frames.
    AudioMixer pitched;
    // 1000 samples at pitch 2 last 500 frames. After 480 frames the voice has 20 left, so it still
    // plays.
    const engine::VoiceId voice = pitched.Play(Constant(0.5f, 1000), VoiceSettings{1.0f, 2.0f, 0.0f}, 1);
    Mix(pitched, 480);
    EXPECT_TRUE(pitched.IsPlaying(voice));
    const std::vector<float> rest = Mix(pitched, 100);
    EXPECT_FALSE(pitched.IsPlaying(voice));
    EXPECT_GT(Peak(std::vector<float>(rest.begin(), rest.begin() + 2)), 0.0f);
    // The last 20 frames fill 40 floats of the interleaved buffer. Everything behind them must be
    // exactly zero.
    EXPECT_EQ(Peak(std::vector<float>(rest.begin() + 40, rest.end())), 0.0f);
}

TEST(AudioMixerTest, PausedIsSilentAndHoldsEveryVoiceWhereItWas) {
    AudioMixer mixer;
    const engine::VoiceId voice = mixer.Play(Constant(0.5f, 300), VoiceSettings{}, 1);
    mixer.SetPaused(true);
    // The pause lasts 1000 frames and the sound only 300, so a voice that moved on silently would
    // be over by now.
    EXPECT_EQ(Peak(Mix(mixer, 1000)), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.SetPaused(false);
    EXPECT_GT(Peak(Mix(mixer, 100)), 0.3f);
}

TEST(AudioMixerTest, MutedIsSilentRefusesPlaysAndKeepsTheMusicInStep) {
    AudioMixer mixer;
    // In a ramp each sample has its own value, so a single output frame tells where in the loop
    // the music stands.
    auto ramp = std::make_shared<engine::SoundSamples>(1000);
    for (std::size_t i = 0; i < ramp->size(); ++i) {
        (*ramp)[i] = static_cast<float>(i) / 2000.0f;
    }
    mixer.SetMusic(ramp, 1.0f);
    mixer.Play(Constant(0.5f, 5000), VoiceSettings{}, 1);
    mixer.SetMuted(true);
    // Muting ends running effects at once and does not let them go on unheard.
    EXPECT_EQ(mixer.PlayingVoices(), 0);
    EXPECT_EQ(mixer.Play(Constant(0.5f, 5000), VoiceSettings{}, 1), 0u);
    EXPECT_EQ(Peak(Mix(mixer, 1500)), 0.0f);
    mixer.SetMuted(false);
    // 1500 frames into a 1000-sample loop: the music goes on at sample 500.
    const std::vector<float> out = Mix(mixer, 1);
    // Sample 500 holds 0.25, which the centre share turns into about 0.177. One sample further
    // would differ by about 0.00035, more than the tolerance, so even a slip of one frame shows.
    EXPECT_NEAR(out[0], 500.0f / 2000.0f * std::sqrt(0.5f), 1e-4f);
}

TEST(AudioMixerTest, TheMusicLoopsAndDucksUnderEffectsThenComesBack) {
    AudioMixer mixer;
    mixer.SetMusic(Constant(0.5f, 700), 1.0f);
    const float full = Peak(Mix(mixer, 2000));
    EXPECT_NEAR(full, 0.5f * std::sqrt(0.5f), 1e-4f);
    // An effect that is silent itself shows the ducking alone. Ducking follows the effects block
    // by block, so the time passes in blocks of a 1/60 s frame.
    const auto pass = [&mixer](int blocks) {
        for (int i = 0; i < blocks; ++i) {
            Mix(mixer, 735);
        }
    };
    // 22050 frames are 30 blocks of 735. The first check comes after 15 blocks, in the middle of
    // the effect, when the gain has had time to settle.
    mixer.Play(Constant(0.0f, 22050), VoiceSettings{}, 1);
    pass(15);
    EXPECT_NEAR(Peak(Mix(mixer, 100)), full * AudioMixer::DuckedGain, 0.01f);
    // The first 15 blocks run the effect out and the other 180, three seconds at 60 blocks a
    // second, give the music time to return to its full level.
    pass(15 + 180);
    EXPECT_NEAR(Peak(Mix(mixer, 100)), full, 0.01f);
}

TEST(AudioMixerTest, TheLimiterLetsQuietSoundsThroughUnchanged) {
    AudioMixer mixer;
    // Panned hard left, the voice keeps its full gain there, so the output can be compared with
    // the input value itself.
    mixer.Play(Constant(0.3f, 2000), VoiceSettings{1.0f, 1.0f, -1.0f}, 1);
    const std::vector<float> out = Mix(mixer, 1000);
    // Steps over the right side, which is silent at this pan. The assertion stops at the first
    // wrong sample and so avoids a thousand failures.
    for (std::size_t i = 0; i < out.size(); i += 2) {
        ASSERT_FLOAT_EQ(out[i], 0.3f);
    }
}

} // namespace
