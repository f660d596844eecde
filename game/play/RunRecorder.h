#pragma once

#include "engine/input/InputRecordingFile.h"

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>

namespace engine {
class Screen;
class World;
} // namespace engine

namespace lodestone {

// The screen's size as recordings keep it.
engine::ScreenSize PixelSize(const engine::Screen& screen);

// A run's input recording, written a line at a time as the run plays, so a
// run that ends at any moment leaves what it played. A write that fails is
// logged once and ends the recording; the run plays on and ends as a failure.
class RunRecorder {
public:
    // Makes the file before anything plays; the error names the file.
    static engine::Result<RunRecorder> Create(const std::filesystem::path& path);

    // Keeps frame `frame` of a run seeded with `seed`: the input queued for it and its time step.
    void Record(engine::World& world, std::uint32_t seed, long frame, float step);
    // Ends the recording with the frames played; false (logged) when it could not all be written.
    bool Finish(engine::World& world, std::uint32_t seed);

private:
    explicit RunRecorder(engine::InputRecordingFile file) : file(std::move(file)) {}

    engine::InputRecordingFile file;
    bool failed = false;
    long framesPlayed = 0;
};

} // namespace lodestone
