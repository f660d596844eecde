/*
 * Checks the vector helpers of both Extension classes with the same typed tests. The helpers take
 * a vector by value or by axis and return a changed result, and adding a Vector2 to a Vector3
 * depends on an axis pair. An unsupported axis is reported through the log, which the fixture
 * captures for each test.
 */
#include "engine/core/Log.h"
#include "game/util/Extension.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace {

using engine::Vector2;
using engine::Vector3;

// Both copies of the class behave the same; each has its own axis type.
template <typename E> class VectorHelpersTest : public ::testing::Test {
protected:
    using Axis = typename E::Vector3Axis;
    engine::LogCapture log;
};
using Extensions = ::testing::Types<Extension, Tarvel::Utils::Extension>;
TYPED_TEST_SUITE(VectorHelpersTest, Extensions);

// The two classes' nested types are not interchangeable, so the typed tests must take Axis from
// the class under test.
static_assert(!std::is_same_v<Extension::Vector3Axis, Tarvel::Utils::Extension::Vector3Axis>);
static_assert(!std::is_same_v<Extension::Task, Tarvel::Utils::Extension::Task>);
static_assert(sizeof(Extension::Vector3Axis) == 4 && static_cast<int>(Extension::Vector3Axis::XYZ) == 7);

TYPED_TEST(VectorHelpersTest, ComponentHelpersReturnChangedCopies) {
    using E = TypeParam;
    // The components 1, 2 and 3 all differ, so a change to the wrong one shows in the result.
    EXPECT_EQ(E::OverrideY(Vector3{1, 2, 3}, 9), Vector3(1, 9, 3));
    EXPECT_EQ(E::OverrideX(Vector3{1, 2, 3}, 9), Vector3(9, 2, 3));
    EXPECT_EQ(E::OverrideZ(Vector3{1, 2, 3}, 9), Vector3(1, 2, 9));
    EXPECT_EQ(E::AddZ(Vector3{1, 2, 3}, 1), Vector3(1, 2, 4));
    EXPECT_EQ(E::AddX(Vector3{1, 2, 3}, 1), Vector3(2, 2, 3));
    EXPECT_EQ(E::AddY(Vector3{1, 2, 3}, 1), Vector3(1, 3, 3));
    EXPECT_EQ(E::MuliplyY(Vector3{1, 2, 3}, 3), Vector3(1, 6, 3));
    EXPECT_EQ(E::MuliplyZ(Vector3{1, 2, 3}, 3), Vector3(1, 2, 9));
    EXPECT_EQ(E::Scale(Vector3{1, 2, 3}, 2, 3, 4), Vector3(2, 6, 12));

    EXPECT_EQ(E::MuliplyX(Vector2{2, 2}, 3), Vector2(6, 2));
    EXPECT_EQ(E::OverrideY(Vector2{2, 2}, 5), Vector2(2, 5));
    EXPECT_EQ(E::AddX(Vector2{2, 2}, 1), Vector2(3, 2));
    EXPECT_EQ(E::Scale(Vector2{1, 2}, 3, 4), Vector2(3, 8));
}

TYPED_TEST(VectorHelpersTest, AddSpreadsOverTwoAxes) {
    using E = TypeParam;
    using Axis = typename TestFixture::Axis;
    // The Vector2's x goes to the first named axis and its y to the second. With XZ, (1, 1, 1)
    // plus (2, 3) gives (1+2, 1, 1+3) = (3, 1, 4).
    EXPECT_EQ(E::Add(Vector3{1, 1, 1}, Vector2{2, 3}, Axis::XY), Vector3(3, 4, 1));
    EXPECT_EQ(E::Add(Vector3{1, 1, 1}, Vector2{2, 3}, Axis::XZ), Vector3(3, 1, 4));
    EXPECT_EQ(E::Add(Vector3{1, 1, 1}, Vector2{2, 3}, Axis::YZ), Vector3(1, 3, 4));
    EXPECT_TRUE(this->log.Lines().empty());
}

TYPED_TEST(VectorHelpersTest, AddWithAnyOtherAxisWarnsAndGivesZero) {
    using E = TypeParam;
    using Axis = typename TestFixture::Axis;
    struct Case {
        Axis axes;
        const char* warning;
    };
    // Named values appear in the warning by name, while the cast value 42 appears as its number.
    for (const Case& test : {Case{Axis::X, "X is not with Add(Vector2, Vector3Axis)"},
                             Case{Axis::None, "None is not with Add(Vector2, Vector3Axis)"},
                             Case{Axis::XYZ, "XYZ is not with Add(Vector2, Vector3Axis)"},
                             Case{static_cast<Axis>(42), "42 is not with Add(Vector2, Vector3Axis)"}}) {
        // Clearing first makes the count below cover this case alone.
        this->log.Clear();
        // The result is the zero vector, not the unchanged input (1, 1, 1).
        EXPECT_EQ(E::Add(Vector3{1, 1, 1}, Vector2{2, 3}, test.axes), Vector3(0, 0, 0));
        // This must be an ASSERT, as the next checks index the first line.
        ASSERT_EQ(this->log.Lines().size(), 1u);
        EXPECT_EQ(this->log.Lines()[0].level, engine::LogLevel::Warning);
        EXPECT_EQ(this->log.Lines()[0].message, test.warning);
    }
}

} // namespace
