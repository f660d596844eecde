#pragma once

#include "engine/core/Assert.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace testing_support {

// What a failed ENGINE_ASSERT throws while a ThrowingAsserts is alive.
struct AssertFailure : std::logic_error {
    using std::logic_error::logic_error;
};

// For its lifetime, a failed ENGINE_ASSERT throws AssertFailure (carrying its
// message) instead of logging and aborting, so a test can show that a misuse
// is caught. Asserts exist only in builds with LODESTONE_ASSERTS.
class ThrowingAsserts {
public:
    ThrowingAsserts() { engine::SetAssertHandler(&Throw); }
    ~ThrowingAsserts() { engine::SetAssertHandler(nullptr); }
    ThrowingAsserts(const ThrowingAsserts&) = delete;
    ThrowingAsserts& operator=(const ThrowingAsserts&) = delete;

private:
    [[noreturn]] static void Throw(std::string_view, std::string_view message, const char*, int) {
        throw AssertFailure(std::string(message));
    }
};

} // namespace testing_support
