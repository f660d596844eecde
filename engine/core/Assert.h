/*
 * Supplies a precondition check that is compiled in only when LODESTONE_ASSERTS is defined. A
 * failed check hands its own source text, the message and its location to AssertFailed, which does
 * not return, so code after the check may rely on the condition.
 */
#pragma once

#include <string_view>

namespace engine {

// Called when an ENGINE_ASSERT fails. The default handler logs the failure
// and aborts; tests may install one that throws instead.
using AssertHandler = void (*)(std::string_view condition, std::string_view message, const char* file,
                               int line);
void SetAssertHandler(AssertHandler handler);
[[noreturn]] void AssertFailed(std::string_view condition, std::string_view message, const char* file,
                               int line);

} // namespace engine

#if defined(LODESTONE_ASSERTS)
#define ENGINE_ASSERT(condition, message)                                                                    \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            ::engine::AssertFailed(#condition, message, __FILE__, __LINE__);                                 \
        }                                                                                                    \
    } while (false)
#else
// The condition is not evaluated in this build, so it must have no side effects. The empty loop
// keeps the macro a single statement that fits an unbraced if/else.
#define ENGINE_ASSERT(condition, message)                                                                    \
    do {                                                                                                     \
    } while (false)
#endif
