/*
 * Streams a run's queued input into a recording file and closes it with a frame count. The file's
 * opening, with seed and screen size, is written by the first Record, or by Finish if no frame was
 * recorded. The first failed write sets a flag that makes later Record calls do nothing and Finish
 * return false.
 */
#include "game/play/RunRecorder.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace lodestone {
engine::ScreenSize PixelSize(const engine::Screen& screen) {
    return {screen.Width(), screen.Height()};
}

engine::Result<RunRecorder> RunRecorder::Create(const std::filesystem::path& path) {
    engine::Result<engine::InputRecordingFile> file = engine::InputRecordingFile::Create(path);
    if (!file) {
        return file.Error();
    }
    return RunRecorder(std::move(file).Value());
}

void RunRecorder::Record(engine::World& world, std::uint32_t seed, long frame, float step) {
    if (failed) {
        return;
    }
    // The size is read again for each frame, so the file receives the current one with every Add.
    const engine::ScreenSize screen = PixelSize(engine::Screen::Of(world));
    engine::Result<void> written = file.Begun() ? engine::Result<void>() : file.Begin(seed, screen);
    if (written) {
        written = file.Add(frame, step, screen, engine::Input::Of(world).Queued());
    }
    if (!written) {
        engine::Log::Error("recording the input: {}; the recording stops at frame {}",
                           written.Error().message, frame);
        failed = true;
        return;
    }
    // Frames count from 0, so after frame 0 one frame has been played. A failed write returns
    // earlier and leaves the count alone.
    framesPlayed = frame + 1;
}

bool RunRecorder::Finish(engine::World& world, std::uint32_t seed) {
    if (!failed) {
        engine::Result<void> written =
            file.Begun() ? engine::Result<void>() : file.Begin(seed, PixelSize(engine::Screen::Of(world)));
        // A run without frames still gets its opening but no end entry.
        if (written && framesPlayed > 0) {
            written = file.End(framesPlayed);
        }
        if (!written) {
            engine::Log::Error("recording the input: {}", written.Error().message);
            failed = true;
        }
    }
    if (failed) {
        return false;
    }
    engine::Log::Info("input recorded into {} ({} frames, {} of them with input or a new step)",
                      file.Path().string(), framesPlayed, file.Entries());
    return true;
}

} // namespace lodestone
