#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/audio/Sound.h"
#include "engine/audio/WavFile.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Input.h"
#include "engine/input/InputScript.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticDevice.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/core/Screen.h"
#include "game/GameModules.h"
#include "game/gameplay/EnemyFacade.h"
#include "game/gameplay/MagnetAreaController.h"
#include "game/services/SoundManager.h"
#include "tests/engine/sdk/SdkFixture.h"
#include "tests/game/PlayStateFlags.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

namespace {

constexpr int DeadLayer = 8;
constexpr int FramesPerSecond = 60;
// The mix of one frame: the window a sound must be found in, before the next frame's sounds join it.
constexpr std::size_t SamplesPerFrame = engine::AudioSampleRate / FramesPerSecond;

// The shipped game played headless from the committed level 1 script, as
// `lodestone --headless --seed 7 --input tests/data/win-level-1.json
// --audio-out FILE` plays it: the mix goes to a recording, written as a WAV
// file and read back. The moments come from elsewhere: the haptics the game
// plays at a take, a throw and a win, and the frames enemies fall dead.
class GameSoundsTest : public testing_support::SdkFixture {
protected:
    GameSoundsTest() : SdkFixture(GameModules()) {
        engine::Random::Seed(7);
        EXPECT_TRUE(engine::DataDirectory::Use(dir.Path()));
        engine::Preferences::Open(dir / "prefs.json");
        haptics = &engine::Haptics::Use(std::make_unique<engine::RecordingHapticDevice>());
        audio = &engine::Audio::Use(std::make_unique<engine::RecordingAudioDevice>());
    }
    ~GameSoundsTest() override {
        world.reset();
        engine::Haptics::UseDevice(nullptr);
        engine::Audio::UseDevice(nullptr);
        game_tests::ResetPlayStateFlags();
    }

    // Plays the script for `frames` frames, noting the frames enemies fall dead in.
    void PlayLevelOne(int frames) {
        database.ServeScenes(*world);
        engine::PhysicsSystem::Of(*world).SetSettings(
            database.Load<engine::PhysicsSettings>("settings/Physics.json"));
        world->LoadSceneNow("Boot");
        std::ifstream file(std::filesystem::path(LODESTONE_TEST_DATA_DIR) / "win-level-1.json");
        engine::InputScript::ParseResult read =
            engine::InputScript::Parse(std::string(std::istreambuf_iterator<char>(file), {}));
        ASSERT_TRUE(read) << read.Error().Describe("win-level-1.json");
        engine::InputScriptPlayer player(std::move(read).Value());
        std::set<const EnemyFacade*> dead;
        for (int frame = 0; frame < frames; ++frame) {
            player.PushDue(engine::Input::Of(*world), frame, world->GetTime().Now(),
                           engine::Screen::Of(*world).Size());
            world->Step(1.0f / FramesPerSecond);
            // The music would play on under everything (the game scene starts it in its first frames):
            // without it the effects are all the mix holds.
            engine::AudioSystem::Of(*world).PlayMusic(nullptr);
            for (const EnemyFacade* enemy : world->FindObjectsOfType<EnemyFacade>()) {
                if (enemy->GetSceneObject().Layer() == DeadLayer && dead.insert(enemy).second) {
                    deathFrames.push_back(world->GetTime().FrameCount());
                }
            }
        }
    }

    std::vector<long> HapticFrames(engine::HapticKind kind) const {
        std::vector<long> frames;
        for (const auto& play : haptics->Plays()) {
            if (play.kind == kind) {
                frames.push_back(play.frame);
            }
        }
        return frames;
    }

    // Sample `i` of `sound` played at `pitch`, or nothing once the sound has ended.
    static std::optional<double> SoundSample(const engine::Sound& sound, float pitch, std::size_t i) {
        const engine::SoundSamples& samples = *sound.Samples();
        const double position = static_cast<double>(i) * pitch;
        const auto index = static_cast<std::size_t>(position);
        if (index + 1 >= samples.size()) {
            return std::nullopt;
        }
        return samples[index] + (samples[index + 1] - samples[index]) * (position - static_cast<double>(index));
    }

    // How closely one frame of the mix (both sides summed) from `start` follows `sound` played at
    // `pitch`: 1 when it is all there is, near 0 when it is not there. Also the gain that, times the
    // sound, comes closest to that frame.
    struct Fit {
        double correlation = 0.0;
        double gain = 0.0;
    };
    static Fit FitSound(const engine::SoundSamples& mix, std::size_t start, const engine::Sound& sound,
                        float pitch) {
        double both = 0.0;
        double mixEnergy = 0.0;
        double soundEnergy = 0.0;
        for (std::size_t i = 0; start + i < mix.size() && i < SamplesPerFrame; ++i) {
            const std::optional<double> expected = SoundSample(sound, pitch, i);
            if (!expected) {
                break;
            }
            both += *expected * mix[start + i];
            mixEnergy += mix[start + i] * mix[start + i];
            soundEnergy += *expected * *expected;
        }
        if (mixEnergy <= 0.0 || soundEnergy <= 0.0) {
            return {};
        }
        return {both / std::sqrt(mixEnergy * soundEnergy), both / soundEnergy};
    }

    // Takes `sound` at `gain` out of the mix from `start` to its end, so that a sound starting while
    // it still plays is measured against what it joined, not against its tail.
    static void Subtract(engine::SoundSamples& mix, std::size_t start, const engine::Sound& sound, float pitch,
                         double gain) {
        for (std::size_t i = 0; start + i < mix.size(); ++i) {
            const std::optional<double> expected = SoundSample(sound, pitch, i);
            if (!expected) {
                return;
            }
            mix[start + i] -= static_cast<float>(gain * *expected);
        }
    }

    engine::AssetDatabase database{LODESTONE_ASSETS_DIR};
    engine::RecordingHapticDevice* haptics = nullptr;
    engine::RecordingAudioDevice* audio = nullptr;
    std::vector<long> deathFrames;
};

TEST_F(GameSoundsTest, TheTakeTheThrowTheHitsAndTheWinJingleSoundAtTheirFramesInTheWrittenMix) {
    PlayLevelOne(310);
    const std::filesystem::path file = dir / "mix.wav";
    ASSERT_TRUE(audio->WriteWav(file));
    const engine::Result<engine::SoundSamples> read = engine::ReadWav(file);
    ASSERT_TRUE(read) << read.Error().message;
    const engine::SoundSamples& mix = *read;
    ASSERT_EQ(mix.size(), 310u * engine::AudioSampleRate / FramesPerSecond);
    EXPECT_LE(audio->Peak(), 0.9f);

    const std::vector<long> takes = HapticFrames(engine::HapticKind::MediumImpact);
    const std::vector<long> throws = HapticFrames(engine::HapticKind::Warning);
    const std::vector<long> wins = HapticFrames(engine::HapticKind::Success);
    ASSERT_FALSE(takes.empty());
    ASSERT_FALSE(throws.empty());
    ASSERT_FALSE(wins.empty());
    const SoundManager& sounds = *SoundManager::Instance();
    // A take is of an enemy or of a box, at the pitch of the count then held: the closest of those.
    const auto takeSounds = [&sounds](std::size_t fewest, std::size_t most) {
        std::vector<std::pair<const engine::Sound*, float>> candidates;
        for (std::size_t held = fewest; held <= most; ++held) {
            candidates.emplace_back(sounds.takeEnemy.get(), SoundManager::TakePitch(held));
            candidates.emplace_back(sounds.takeBox.get(), SoundManager::TakePitch(held));
        }
        return candidates;
    };
    struct Moment {
        std::string name;
        long frame;
        std::vector<std::pair<const engine::Sound*, float>> candidates;
        // The frames around it (-1, 1) that must not hold the sound: takes follow each other frame by frame.
        std::vector<long> emptyShifts = {-1, 1};
    };
    std::vector<Moment> moments = {
        // The first frame's takes hold the first few objects; the joystick's touch sounds just before.
        {"the first take", takes.front(), takeSounds(1, 3), {-1}},
        {"the last take", takes.back(), takeSounds(1, takes.size()), {1}},
        {"the throw", throws.front(), {{sounds.throwAll.get(), 1.0f}}},
        {"the win jingle", wins.front(), {{sounds.winJingle.get(), 1.0f}}},
    };
    for (long frame : deathFrames) {
        moments.push_back({"a hit", frame, {{sounds.enemyKnockedOut.get(), 1.0f}}});
    }
    // Two enemies can fall a frame apart, and the second knock-out then sounds over the first one's
    // tail: each moment is measured in what is left of the mix once the earlier moments' sounds are
    // taken out of it.
    std::ranges::stable_sort(moments, {}, &Moment::frame);
    engine::SoundSamples rest = mix;
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name + " at frame " + std::to_string(moment.frame));
        const engine::RecordingAudioDevice::Block* block = audio->BlockOfFrame(moment.frame);
        ASSERT_NE(block, nullptr);
        const auto best = [&](std::size_t start) {
            std::pair<Fit, std::size_t> found{{-1.0, 0.0}, 0};
            for (std::size_t i = 0; i < moment.candidates.size(); ++i) {
                const auto& [sound, pitch] = moment.candidates[i];
                const Fit fit = FitSound(rest, start, *sound, pitch);
                if (fit.correlation > found.first.correlation) {
                    found = {fit, i};
                }
            }
            return found;
        };
        const auto [there, which] = best(block->firstFrame);
        EXPECT_GT(there.correlation, 0.5);
        // A frame early or late, the sound is not found.
        for (const long shift : moment.emptyShifts) {
            const auto offset = static_cast<std::size_t>(static_cast<long>(block->firstFrame) +
                                                         shift * static_cast<long>(SamplesPerFrame));
            EXPECT_LT(best(offset).first.correlation, there.correlation - 0.2) << "shifted " << shift;
        }
        const auto& [sound, pitch] = moment.candidates[which];
        Subtract(rest, block->firstFrame, *sound, pitch, there.gain);
    }
}

} // namespace
