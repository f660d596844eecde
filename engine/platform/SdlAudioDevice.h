#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <memory>

namespace engine {

// The sound card through SDL2's audio device: 44.1 kHz stereo float, fed by
// SDL's own queue from the main thread, so there is no callback thread to
// lock against and the browser build needs no threads. Each frame tops the
// queue up to a little over two frames of sound.
class SdlAudioDevice final : public AudioDevice {
public:
    // Opens the default output device, or returns null (logged) when there is none.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int FramesWanted(float realSeconds) override;
    void Submit(std::span<const float> interleaved) override;
    void Resume() override;
    std::string Description() const override;

private:
    explicit SdlAudioDevice(std::uint32_t device) : device(device) {}
    std::uint32_t device;
};

// Plays through SdlAudioDevice, or stays silent when no device opens; logs which.
AudioDevice& UseSdlAudio();

} // namespace engine
