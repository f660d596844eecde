#pragma once

#include "engine/core/Result.h"
#include "engine/render/gl/FrameImage.h"

#include <filesystem>

namespace engine::gl {

// Writes a recording as numbered PNG frames (frame-00001.png, ...) into a
// folder of its own inside a parent folder: the first free "recording-N",
// made new, so an earlier recording is never written over.
class FrameRecorder {
public:
    // Makes the recording's folder (and the parent when missing); the error
    // names the folder that cannot be made.
    static Result<FrameRecorder> Start(const std::filesystem::path& parent);

    // Writes the next frame; the error names its file.
    Result<void> Write(const FrameImage& frame);

    const std::filesystem::path& Folder() const { return folder; }

private:
    explicit FrameRecorder(std::filesystem::path folder) : folder(std::move(folder)) {}

    std::filesystem::path folder;
    int written = 0;
};

} // namespace engine::gl
