#pragma once

#include "engine/render/gl/FrameImage.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine::gl {

// Writes a recording as numbered PNG frames (frame-00001.png, ...) into a
// folder of its own inside a parent folder: the first free "recording-N",
// made new, so an earlier recording is never written over.
class FrameRecorder {
public:
    // Makes the recording's folder (and the parent when missing). None, with
    // the reason in `error`, when the folder cannot be made.
    static std::optional<FrameRecorder> Start(const std::filesystem::path& parent, std::string& error);

    // Writes the next frame; false (with `error`) when the file cannot be written.
    [[nodiscard]] bool Write(const FrameImage& frame, std::string& error);

    const std::filesystem::path& Folder() const { return folder; }

private:
    explicit FrameRecorder(std::filesystem::path folder) : folder(std::move(folder)) {}

    std::filesystem::path folder;
    int written = 0;
};

} // namespace engine::gl
