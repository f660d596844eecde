/*
 * Checks the type that carries either a value or an error message. Two helpers stand in for a
 * callee that can fail and a caller that hands the failure on, and the tests follow message and
 * value through moves, a vector and that hand-over. A second test, built just when asserts are
 * compiled in, reads the wrong side of a result and expects an assert.
 */
#include "engine/core/Result.h"
#include "tests/support/ThrowingAsserts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

Result<std::string> Named(bool ok) {
    if (!ok) {
        return Error{"cannot read level.dat: it is a FIFO"};
    }
    return std::string("level.dat");
}

// A caller that passes its callee's failure on, as the file readers do.
Result<void> Passed(bool ok) {
    Result<std::string> named = Named(ok);
    if (!named) {
        // The error is taken out and returned alone, since a Result of string is not itself a
        // Result of void.
        return named.Error();
    }
    return {};
}

TEST(Result, AFailureKeepsItsMessageThroughMovesAndPassingOn) {
    Result<std::string> failed = Named(false);
    Result<std::string> moved = std::move(failed);
    std::vector<Result<std::string>> kept;
    kept.push_back(std::move(moved));
    kept.emplace_back(Named(true));
    ASSERT_FALSE(kept[0]);
    EXPECT_EQ(kept[0].Error().message, "cannot read level.dat: it is a FIFO");
    ASSERT_TRUE(kept[1]);
    EXPECT_EQ(*kept[1], "level.dat");

    const Result<void> passed = Passed(false);
    ASSERT_FALSE(passed);
    EXPECT_EQ(passed.Error().message, "cannot read level.dat: it is a FIFO");
    EXPECT_TRUE(Passed(true));
    EXPECT_TRUE(Result<void>{}) << "a default-made result is a success";

    Result<std::unique_ptr<int>> owned = std::make_unique<int>(7);
    // Value on an rvalue has to move the pointer out: a unique_ptr cannot be copied.
    const std::unique_ptr<int> taken = std::move(owned).Value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 7);
    // The value of a temporary is moved out, not referred to after the temporary is gone.
    const std::string name = *Named(true);
    EXPECT_EQ(name, "level.dat");
}

#if defined(LODESTONE_ASSERTS)
TEST(Result, ReadingAFailureAsAValueOrASuccessAsAFailureAsserts) {
    Result<int> failed = Error{"no"};
    const Result<int> succeeded = 3;
    const Result<void> done;
    {
        // The guard lives in this block alone, so the check after it runs with the usual assert
        // handling.
        const testing_support::ThrowingAsserts throwing;
        EXPECT_THROW(static_cast<void>(failed.Value()), testing_support::AssertFailure);
        EXPECT_THROW(static_cast<void>(*failed), testing_support::AssertFailure);
        EXPECT_THROW(static_cast<void>(std::move(failed).Value()), testing_support::AssertFailure);
        EXPECT_THROW(static_cast<void>(succeeded.Error()), testing_support::AssertFailure);
        EXPECT_THROW(static_cast<void>(done.Error()), testing_support::AssertFailure);
    }
    EXPECT_EQ(succeeded.Value(), 3);
}
#endif

} // namespace
} // namespace engine
