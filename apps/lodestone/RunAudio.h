#pragma once

#include "apps/lodestone/CommandLine.h"

namespace engine {
class RecordingAudioDevice;
}

namespace lodestone {

// Where a run's sound goes: into a recording for --audio-out (written as a
// WAV file when the run ends), to SDL's audio device in a window, nowhere in
// a headless run (no device is opened). --mute silences it all. The device
// goes back to silent when the run's audio ends.
class RunAudio {
public:
    RunAudio(const PlayOptions& options, bool windowed);
    ~RunAudio();
    RunAudio(const RunAudio&) = delete;
    RunAudio& operator=(const RunAudio&) = delete;

    // Writes the recording, if any; false (logged) when it cannot be written.
    bool Finish();

private:
    engine::RecordingAudioDevice* recording = nullptr;
    std::filesystem::path output;
};

} // namespace lodestone
