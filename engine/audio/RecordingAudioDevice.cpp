/*
 * Turns elapsed real time into a count of sample frames and appends each submitted mix to one
 * growing buffer, logging where the block begins and which world frame it came from. Lookups by
 * frame and peak measurements use that log, while the WAV export needs only the buffer.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/WavFile.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

int RecordingAudioDevice::FramesWanted(float realSeconds) {
    // The fraction of a frame left over is owed to the next call, so the recording keeps real time.
    owedFrames += static_cast<double>(realSeconds) * AudioSampleRate;
    // The small allowance absorbs rounding: 734.9999 owed gives 735 and carries -0.0001 forward,
    // where a plain floor would give 734.
    const double whole = std::floor(owedFrames + 1e-3);
    owedFrames -= whole;
    return static_cast<int>(whole);
}

void RecordingAudioDevice::Submit(std::span<const float> interleaved) {
    Block block;
    if (const World* world = World::TryCurrent()) {
        block.frame = world->GetTime().FrameCount();
    }
    // Taken before the append, so it is where the new samples will start.
    block.firstFrame = samples.size() / AudioChannels;
    block.frames = interleaved.size() / AudioChannels;
    samples.insert(samples.end(), interleaved.begin(), interleaved.end());
    blocks.push_back(block);
}

const RecordingAudioDevice::Block* RecordingAudioDevice::BlockOfFrame(long frame) const {
    // The first match wins, and the pointer holds only until the next Submit, which may move the
    // blocks.
    const auto found = std::find_if(blocks.begin(), blocks.end(),
                                    [frame](const Block& block) { return block.frame == frame; });
    return found == blocks.end() ? nullptr : &*found;
}

float RecordingAudioDevice::Peak(const Block* block) const {
    const std::size_t begin = block != nullptr ? block->firstFrame * AudioChannels : 0;
    const std::size_t end = block != nullptr ? begin + block->frames * AudioChannels : samples.size();
    float peak = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

Result<void> RecordingAudioDevice::WriteWav(const std::filesystem::path& file) const {
    return engine::WriteWav(file, samples, AudioChannels);
}

} // namespace engine
