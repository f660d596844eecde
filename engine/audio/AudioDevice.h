#pragma once

#include <span>
#include <string>

namespace engine {

// Where the mix goes. The frame asks how many stereo frames the device wants
// for the real time it covers, mixes that many and hands them over, all on
// the main thread: a device queues them for its own playback.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Frames wanted now, for a frame covering `realSeconds`. 0 mixes nothing.
    virtual int FramesWanted(float realSeconds) = 0;
    // `interleaved` holds FramesWanted's frames, left then right.
    virtual void Submit(std::span<const float> interleaved) = 0;
    // Starts playback after the first user gesture, where the platform
    // holds sound back until one (browsers). Harmless when already playing.
    virtual void Resume() {}
    // For log lines: "silent", "recording", "SDL: <driver>".
    virtual std::string Description() const = 0;
};

} // namespace engine
