/*
 * Plays sounds through a world's audio system and reads back what reached the output. Each stepped
 * frame adds a block of samples to a recording device, so a test plays something, steps some
 * frames and then asks how loud the block of a given frame was. The device, the forced mute and
 * the preferences are reached through static calls and not through the world, so the fixture sets
 * them up and a test's changes to the mute are taken back at its end.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/assets/AssetsModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/audio/Sound.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using testing_support::WorldFixture;

// A headless world whose mix goes to a recording device, with fresh preferences.
class AudioSystemTest : public WorldFixture {
protected:
    // The blip has no attack or decay, so it is at full level from its first sample and the very
    // first block can be checked for loudness.
    AudioSystemTest() : WorldFixture(engine::ModuleTable{engine::AssetsModule(), engine::AudioModule()}) {
        engine::Preferences::Open(folder / "prefs.json");
        device = &engine::Audio::Use(std::make_unique<engine::RecordingAudioDevice>());
        blip.durationSeconds = 0.05f;
        blip.attackSeconds = 0.0f;
        blip.sustainSeconds = 0.05f;
        blip.decaySeconds = 0.0f;
        blip.voiceLimit = 4;
    }
    // The device and the mute do not belong to the world, so without this the next test would
    // begin with the ones left behind here.
    ~AudioSystemTest() override {
        engine::Audio::UseDevice(nullptr);
        engine::Audio::SetForcedMute(false);
    }
    engine::AudioSystem& System() { return engine::AudioSystem::Of(*world); }
    // Loudest sample of the one block mixed for this frame, which lets a test tell exactly when a
    // sound starts and stops.
    float PeakOfFrame(long frame) const { return device->Peak(device->BlockOfFrame(frame)); }

    testing_support::TemporaryDirectory folder;
    // Only borrowed: the unique_ptr was handed over to Audio in the constructor.
    engine::RecordingAudioDevice* device = nullptr;
    // Tests that need a longer sound change a copy of it.
    engine::Sound blip;
};

TEST_F(AudioSystemTest, ASoundPlayedInAFrameIsHeardFromThatFramesBlockOnAndTheMixKeepsRealTime) {
    StepFrames(5);
    System().PlayOneShot(blip);
    // The sound is played between frames, after frame 5, so it belongs to the next one, frame 6.
    const long playedIn = world->GetTime().FrameCount() + 1;
    StepFrames(10);
    for (long frame = 1; frame < playedIn; ++frame) {
        EXPECT_EQ(PeakOfFrame(frame), 0.0f) << "frame " << frame;
    }
    // 0.05 s are 2205 samples, three blocks of 735, so frames 6 to 8 carry the sound and the check
    // at frame 10 finds silence.
    EXPECT_GT(PeakOfFrame(playedIn), 0.2f);
    // 0.05 s of sound is over within four 1/60 s frames.
    EXPECT_EQ(PeakOfFrame(playedIn + 4), 0.0f);
    // Fifteen frames, 735 sample frames in each, two sides. Silent frames are mixed in full as
    // well, so the recording keeps pace with game time.
    EXPECT_EQ(device->Samples().size(), 15u * 735u * 2u);
}

TEST_F(AudioSystemTest, FortyTakesInOneFrameKeepToTheLimitAndUnderFullScale) {
    StepFrames(1);
    for (int i = 0; i < 40; ++i) {
        // The last argument runs from 1.0 to 1.78, so no two takes are alike, yet all share the
        // samples of one sound and count towards one limit.
        System().PlayOneShot(blip, 1.0f, 1.0f + 0.02f * static_cast<float>(i));
    }
    // Checked before another frame is stepped: the limit holds from the moment of each play and
    // does not wait for the mix.
    EXPECT_EQ(System().Mixer().PlayingVoices(blip.Samples().get()), blip.voiceLimit);
    StepFrames(4);
    EXPECT_GT(device->Peak(), 0.5f);
    EXPECT_LE(device->Peak(), engine::AudioMixer::Ceiling + 1e-6f);
}

TEST_F(AudioSystemTest, APausedGameIsSilentAndPicksUpWhereItStopped) {
    StepFrames(1);
    System().PlayOneShot(blip);
    // Stopped before the blip has reached a single block, so the whole recording is still silent
    // after the ten frames.
    world->GetTime().SetTimeScale(0.0f);
    StepFrames(10);
    EXPECT_EQ(device->Peak(), 0.0f);
    world->GetTime().SetTimeScale(1.0f);
    StepFrames(1);
    // Ten frames would have outlasted the blip's three blocks. That it is heard now shows it was
    // held and not used up.
    EXPECT_GT(PeakOfFrame(world->GetTime().FrameCount()), 0.2f);

    // A pause panel pauses the sound at any time scale.
    System().SetPaused(true);
    // The time scale is back at 1, so the silence that follows comes from SetPaused alone.
    System().PlayOneShot(blip);
    StepFrames(3);
    EXPECT_EQ(PeakOfFrame(world->GetTime().FrameCount()), 0.0f);
}

TEST_F(AudioSystemTest, TheSoundPreferenceAndTheForcedMuteSilenceEffectsAndMusic) {
    struct Case {
        const char* name;
        std::function<void()> set;
        bool heard;
    };
    // A missing preference means sound on. Of the stored values only the integer 1 does: 2 is
    // silent, and so is the text "1", since the type counts as well as the value.
    const Case cases[] = {
        {"absent", [] { engine::Preferences::DeleteKey(engine::Audio::PreferenceKey); }, true},
        {"1", [] { engine::Preferences::SetInt(engine::Audio::PreferenceKey, 1); }, true},
        {"0", [] { engine::Preferences::SetInt(engine::Audio::PreferenceKey, 0); }, false},
        {"2", [] { engine::Preferences::SetInt(engine::Audio::PreferenceKey, 2); }, false},
        {"a text", [] { engine::Preferences::SetString(engine::Audio::PreferenceKey, "1"); }, false},
        {"forced mute", [] { engine::Audio::SetForcedMute(true); }, false},
    };
    engine::Sound music = blip;
    // One second is 60 frames, far more than the three each case steps, so the music cannot run
    // out before the second check.
    music.durationSeconds = music.sustainSeconds = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the mute before the case sets its own state, so no case depends on the one before
        // it.
        engine::Audio::SetForcedMute(false);
        c.set();
        System().PlayMusic(&music);
        System().PlayOneShot(blip);
        // Two frames lie within the blip's three blocks, so in the cases that should be heard both
        // the effect and the music are sounding.
        StepFrames(2);
        EXPECT_EQ(PeakOfFrame(world->GetTime().FrameCount()) > 0.0f, c.heard);
        // Switched back on, the music is heard again without being started again.
        engine::Audio::SetForcedMute(false);
        // Removing the key brings back the default, which the first case shows to be on.
        engine::Preferences::DeleteKey(engine::Audio::PreferenceKey);
        StepFrames(1);
        EXPECT_GT(PeakOfFrame(world->GetTime().FrameCount()), 0.0f);
    }
}

TEST_F(AudioSystemTest, ASourcePansFromItsObjectsScreenPositionAndFollowsIt) {
    // A stand-in for the camera: the screen's left edge at x = -10, its right edge at x = 10.
    System().SetPanner([](const engine::Vector3& position) { return position.x / 10.0f; });
    engine::Sound tone = blip;
    // Lasts 60 frames, while the test steps only six, so silence at the end cannot come from the
    // sound running out.
    tone.durationSeconds = tone.sustainSeconds = 1.0f;
    engine::SceneObject& object = world->CreateObject("Speaker");
    object.GetTransform().SetPosition({-10.0f, 0.0f, 0.0f});
    auto& source = object.AddComponent<engine::AudioSource>();
    // The deleter does nothing because tone is a local variable that the pointer must not delete.
    source.sound = std::shared_ptr<engine::Sound>(&tone, [](engine::Sound*) {});
    source.Play();
    StepFrames(2);
    // Measures the two sides of the latest frame's block. The block is dereferenced without a
    // check, so at least one frame must have been stepped before the call.
    const auto sidePeaks = [this] {
        const engine::RecordingAudioDevice::Block& block =
            *device->BlockOfFrame(world->GetTime().FrameCount());
        float left = 0.0f;
        float right = 0.0f;
        for (std::size_t frame = block.firstFrame; frame < block.firstFrame + block.frames; ++frame) {
            // firstFrame and frames count stereo frames, hence the factor of two: frame n has its
            // left sample at 2n and its right one at 2n + 1.
            left = std::max(left, std::abs(device->Samples()[2 * frame]));
            right = std::max(right, std::abs(device->Samples()[2 * frame + 1]));
        }
        return std::pair{left, right};
    };
    auto [left, right] = sidePeaks();
    EXPECT_GT(left, 0.2f);
    EXPECT_LT(right, 1e-4f);
    object.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    // The source is not played again, so the change of side has to come from following the object.
    // Only the second frame after the move is measured, so a change of pan inside the first does
    // not matter.
    StepFrames(2);
    std::tie(left, right) = sidePeaks();
    EXPECT_LT(left, 1e-4f);
    EXPECT_GT(right, 0.2f);
    // Disabling the source stops its sound.
    source.SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(PeakOfFrame(world->GetTime().FrameCount()), 0.0f);
}

} // namespace
