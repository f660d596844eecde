/*
 * Plays sound by pushing samples into SDL's queue. FramesWanted reports how many frames are
 * missing from the target level, and Submit appends the mixed samples. Open and the destructor
 * each keep SDL's audio subsystem count balanced.
 */
#include "engine/platform/SdlAudioDevice.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioFormat.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>

namespace engine {
namespace {
// What the queue is kept at: enough to ride out a late frame, little enough to follow the game closely.
constexpr int QueuedFrames = 2048;
// One frame holds a sample for each channel: two floats, 8 bytes, in stereo.
constexpr int BytesPerFrame = AudioChannels * static_cast<int>(sizeof(float));
} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("No sound: SDL's audio does not start ({})", SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioChannels;
    wanted.samples = 1024;
    // No changes allowed: SDL converts to whatever the hardware wants.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        Log::Info("No sound: no audio device opens ({})", SDL_GetError());
        // Undoes the successful init above, since no object exists whose destructor would.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused, so nothing would play without this.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(device));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::FramesWanted(float) {
    const auto queued = static_cast<int>(SDL_GetQueuedAudioSize(device) / BytesPerFrame);
    // With 500 frames queued it asks for 1548; a queue at or above the target gives 0.
    return std::max(0, QueuedFrames - queued);
}

void SdlAudioDevice::Submit(std::span<const float> interleaved) {
    SDL_QueueAudio(device, interleaved.data(), static_cast<Uint32>(interleaved.size_bytes()));
}

void SdlAudioDevice::Resume() {
    SDL_PauseAudioDevice(device, 0);
}

std::string SdlAudioDevice::Description() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("SDL: ") + (driver != nullptr ? driver : "unknown driver");
}

AudioDevice& UseSdlAudio() {
    // Open may return null, and UseDevice still gives back a device to describe.
    AudioDevice& device = Audio::UseDevice(SdlAudioDevice::Open());
    Log::Info("Sound goes to {}", device.Description());
    return device;
}

} // namespace engine
