#include "engine/input/InputRecording.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "fuzz/FuzzInputs.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace fuzz_inputs {

void ReadRecording(std::string_view bytes) {
    const engine::Result<engine::InputRecording> read = engine::InputRecording::Parse(std::string(bytes));
    if (!read) {
        if (read.Error().message.empty()) {
            throw std::logic_error("a recording refused without a reason");
        }
        return;
    }
    // As a headless replay does: the recorded screen first, then every frame's
    // events (all due at the end of time), screen and step into a fresh world.
    engine::World world;
    engine::Screen& screen = engine::Screen::Of(world);
    screen.SetSize(read->screen.width, read->screen.height);
    engine::InputReplayer replayer(*read);
    const engine::ReplayedFrame due =
        replayer.PushDue(engine::Input::Of(world), std::numeric_limits<long>::max());
    screen.SetSize(due.screen.width, due.screen.height);
    world.Step(due.step);
    // A window of another size scales the recorded positions to its own.
    replayer = engine::InputReplayer(*read);
    static_cast<void>(replayer.PushDue(engine::Input::Of(world), std::numeric_limits<long>::max(),
                                       engine::ScreenSize{1, engine::MaximumScreenPixels}));
    world.Step(due.step);
}

} // namespace fuzz_inputs
