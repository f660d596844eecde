#include "engine/core/InputRecording.h"
#include "engine/core/World.h"
#include "fuzz/FuzzInputs.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace fuzz_inputs {

void ReadRecording(std::string_view bytes) {
    std::string error;
    const std::optional<engine::InputRecording> read =
        engine::InputRecording::Parse(std::string(bytes), error);
    if (read.has_value() == !error.empty()) {
        throw std::logic_error("a recording read gives exactly one of a recording and a reason");
    }
    if (!read) {
        return;
    }
    // Every frame is due at the end of time: all events reach a fresh world's queue in one frame.
    engine::World world;
    engine::InputReplayer replayer(*read);
    replayer.PushDue(engine::Input::Of(world), std::numeric_limits<long>::max());
    world.Step(1.0f / 60.0f);
}

} // namespace fuzz_inputs
