#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <vector>

namespace engine {

// Keeps the whole mix, exactly the real time of each frame long (735 frames
// of sound for a 1/60 s frame), with the world frame each block was mixed
// in, so tests and `--audio-out` can say what sounded when.
class RecordingAudioDevice final : public AudioDevice {
public:
    struct Block {
        // World::GetTime().FrameCount() of the frame that mixed it; 0 without a world.
        long frame = 0;
        // Index of its first stereo frame in Samples().
        std::size_t firstFrame = 0;
        std::size_t frames = 0;
    };

    int FramesWanted(float realSeconds) override;
    void Submit(std::span<const float> interleaved) override;
    std::string Description() const override { return "recording"; }

    // Interleaved left-right samples of everything mixed so far.
    const std::vector<float>& Samples() const { return samples; }
    const std::vector<Block>& Blocks() const { return blocks; }
    // The block a world frame mixed, or null.
    const Block* BlockOfFrame(long frame) const;
    // The largest magnitude of any sample in `block` (of all samples for null).
    float Peak(const Block* block = nullptr) const;
    // Writes the mix as a 16-bit stereo WAV file (see engine::WriteWav).
    Result<void> WriteWav(const std::filesystem::path& file) const;

private:
    std::vector<float> samples;
    std::vector<Block> blocks;
    double owedFrames = 0.0;
};

} // namespace engine
