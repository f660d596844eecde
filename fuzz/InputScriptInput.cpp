#include "engine/input/InputScript.h"
#include "engine/core/World.h"
#include "fuzz/FuzzInputs.h"

#include <limits>
#include <stdexcept>

namespace fuzz_inputs {

void ReadInputScript(std::string_view bytes) {
    engine::InputScript::ParseResult read = engine::InputScript::Parse(bytes);
    if (!read) {
        static_cast<void>(read.Error().Describe("fuzz.json"));
        return;
    }
    // Every entry is due at the end of time: all of them reach a fresh world's queue in one frame.
    engine::World world;
    engine::InputScriptPlayer player(std::move(read).Value());
    player.PushDue(engine::Input::Of(world), std::numeric_limits<long>::max(),
                   std::numeric_limits<double>::max(), {1080.0f, 1920.0f});
    if (!player.Finished()) {
        throw std::logic_error("an entry was not due at the end of time");
    }
    world.Step(1.0f / 60.0f);
}

} // namespace fuzz_inputs
