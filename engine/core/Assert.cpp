/*
 * Passes a failed assertion to the handler, if one is set, then logs it and aborts.
 */
#include "engine/core/Assert.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace engine {
namespace {
AssertHandler currentHandler = nullptr;
}

void SetAssertHandler(AssertHandler handler) {
    currentHandler = handler;
}

void AssertFailed(std::string_view condition, std::string_view message, const char* file, int line) {
    if (currentHandler != nullptr) {
        // A handler that returns does not prevent the abort; one that throws skips both the log
        // and the abort.
        currentHandler(condition, message, file, line);
    }
    Log::Error("assertion failed: {} ({}) at {}:{}", message, condition, file, line);
    std::abort();
}

} // namespace engine
