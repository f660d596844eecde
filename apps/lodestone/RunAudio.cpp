/*
 * Chooses the engine's audio device when built and takes it away when destroyed. Finish must come
 * before destruction, since it reads the recording through a plain pointer to a device handed over
 * to the engine.
 */
#include "apps/lodestone/RunAudio.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlAudioDevice.h"

namespace lodestone {

RunAudio::RunAudio(const PlayOptions& options, bool windowed) {
    engine::Audio::SetForcedMute(options.mute);
    // Tested before the mute option, so a muted run given an output path still gets its recording
    // device and WAV file.
    if (options.audioOut) {
        recording = &engine::Audio::Use(std::make_unique<engine::RecordingAudioDevice>());
        output = *options.audioOut;
    } else if (windowed && !options.mute) {
        engine::UseSdlAudio();
    }
}

RunAudio::~RunAudio() {
    engine::Audio::UseDevice(nullptr);
    engine::Audio::SetForcedMute(false);
}

bool RunAudio::Finish() {
    if (recording == nullptr) {
        return true;
    }
    if (const engine::Result<void> written = recording->WriteWav(output); !written) {
        engine::Log::Error("The mix could not be written: {}", written.Error().message);
        return false;
    }
    // Samples are counted across channels, hence both divisions: with 2 channels at 48000 Hz,
    // 96000 samples would make 1.00 s.
    engine::Log::Info("The mix ({:.2f} s) is in {}",
                      static_cast<double>(recording->Samples().size()) / engine::AudioChannels /
                          engine::AudioSampleRate,
                      output.string());
    return true;
}

} // namespace lodestone
