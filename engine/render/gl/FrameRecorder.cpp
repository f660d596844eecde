/*
 * Turns a sequence of images into numbered PNG files. Start claims a new folder and returns a
 * recorder bound to it, and each Write then encodes one image there under the next number.
 */
#include "engine/render/gl/FrameRecorder.h"

#include <fmt/format.h>
#include <system_error>

namespace engine::gl {

Result<FrameRecorder> FrameRecorder::Start(const std::filesystem::path& parent) {
    std::error_code failure;
    std::filesystem::create_directories(parent, failure);
    if (failure || !std::filesystem::is_directory(parent)) {
        return Error{fmt::format("{}: the recording folder cannot be made ({})", parent.string(),
                                 failure ? failure.message() : "not a folder")};
    }
    // Creating the folder is itself the test for a free number, so no other process can take the
    // name between a check and the creation.
    for (int number = 1; number < 100000; ++number) {
        const std::filesystem::path candidate = parent / fmt::format("recording-{}", number);
        // create_directory reports false for a folder that already exists: that one is skipped.
        if (std::filesystem::create_directory(candidate, failure)) {
            return FrameRecorder(candidate);
        }
        if (failure) {
            return Error{fmt::format("{}: cannot be made ({})", candidate.string(), failure.message())};
        }
    }
    return Error{fmt::format("{}: no free recording-N folder name is left", parent.string())};
}

Result<void> FrameRecorder::Write(const FrameImage& frame) {
    const std::filesystem::path file = folder / fmt::format("frame-{:05}.png", written + 1);
    Result<void> png = frame.WritePng(file);
    // The count moves only on success, so the call after a failed one uses the same number again
    // and the sequence keeps no gap.
    if (png) {
        ++written;
    }
    return png;
}

} // namespace engine::gl
