#include "engine/audio/Audio.h"

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Preferences.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    bool forcedMute = false;
    bool gestureSeen = false;
};

State& Current() {
    static State state;
    return state;
}

} // namespace

AudioDevice& Audio::UseDevice(std::unique_ptr<AudioDevice> device) {
    Current().device = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    Current().gestureSeen = false;
    return *Current().device;
}

AudioDevice& Audio::Device() {
    return *Current().device;
}

void Audio::SetForcedMute(bool muted) {
    Current().forcedMute = muted;
}

bool Audio::IsSoundEnabled() {
    // Only an absent key defaults to on: a stored value of another type reads as 0 here, which is off.
    return !Current().forcedMute &&
           (!Preferences::HasKey(PreferenceKey) || Preferences::GetInt(PreferenceKey, 0) == 1);
}

void Audio::OnFirstGesture() {
    if (!Current().gestureSeen) {
        Current().gestureSeen = true;
        Current().device->Resume();
    }
}

} // namespace engine
