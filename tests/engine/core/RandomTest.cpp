/*
 * Checks seeded random draws: that they repeat, stay in range, spread evenly, and can be replaced
 * by a scripted source. The generator is reached through static calls, so seed and source are
 * shared state. Tests that rely on seeded draws therefore set the seed first, and the fixture
 * removes any scripted source afterwards.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Hands out scripted values so a test can dictate every draw.
class ScriptedSource final : public RandomSource {
public:
    // Both overloads return results that follow from their arguments, so a test can tell them in
    // advance. The float one even exceeds its upper bound, which a seeded draw cannot do.
    int Range(int minInclusive, int) override { return minInclusive + 100; }
    float Range(float, float maxInclusive) override { return maxInclusive + 0.5f; }
};

class RandomTest : public testing::Test {
protected:
    void TearDown() override { Random::SetSource(nullptr); }
};

// Alternates both overloads in one sequence. Integers this small convert to float exactly, so
// sequences can be compared for equality.
std::vector<float> DrawMixed(int count) {
    std::vector<float> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(static_cast<float>(Random::Range(-1000, 1000)));
        draws.push_back(Random::Range(-5.0f, 5.0f));
    }
    return draws;
}

TEST_F(RandomTest, SameSeedReplaysTheSameDraws) {
    Random::Seed(42);
    EXPECT_EQ(Random::CurrentSeed(), 42u);
    const std::vector<float> first = DrawMixed(50);
    Random::Seed(42);
    EXPECT_EQ(DrawMixed(50), first);
    Random::Seed(43);
    EXPECT_NE(DrawMixed(50), first);
}

// The standard fixes the Mersenne Twister's output for a seed, and our mapping
// from it is our own, so these draws must hold with any compiler and library.
TEST_F(RandomTest, DrawsArePinnedToTheStandardEngineOutput) {
    Random::Seed(5489);
    // The first raw output is 3499211612, and its remainder by the range size of 1000 is 612.
    const std::array<int, 5> expected = {612, 302, 734, 585, 204};
    for (int value : expected) {
        EXPECT_EQ(Random::Range(0, 1000), value);
    }
    // Seeding again brings back the same first output, now scaled to the range 0 to 1: about
    // 0.8147.
    Random::Seed(5489);
    EXPECT_NEAR(Random::Value(), 3499211612.0 / 4294967295.0, 1e-6);
}

TEST_F(RandomTest, IntegerRangeExcludesMaxAndCoversEveryValueEvenly) {
    Random::Seed(7);
    std::array<int, 7> counts{};
    for (int i = 0; i < 70000; ++i) {
        const int value = Random::Range(-3, 4);
        // These assertions also guard the index below: -3 to 3 map to 0 to 6, and anything else
        // would fall outside the array.
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        ++counts[static_cast<std::size_t>(value + 3)];
    }
    for (int count : counts) {
        // 70000 draws over 7 values give 10000 each on average. The standard deviation is about
        // 93, so 500 leaves ample room.
        EXPECT_NEAR(count, 10000, 500);
    }
}

TEST_F(RandomTest, EmptyOrReversedIntegerRangeGivesMin) {
    Random::Seed(1);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // Here max minus min would overflow an int, so the result must not depend on that difference.
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST_F(RandomTest, FullIntegerRangeStaysInBounds) {
    Random::Seed(3);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The range holds 4294967295 values, more than an int can count.
        const int value = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST_F(RandomTest, FloatRangeStaysWithinInclusiveBoundsInEitherOrder) {
    Random::Seed(11);
    struct Case {
        float min;
        float max;
    };
    for (const Case& c : {Case{-2.0f, 3.0f}, Case{3.0f, -2.0f}, Case{1e-3f, 1e-3f}, Case{0.0f, 1e30f}}) {
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);
        // Both start at the opposite end, so the draws themselves have to move them.
        float smallest = high;
        float largest = low;
        for (int i = 0; i < 2000; ++i) {
            const float value = Random::Range(c.min, c.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            smallest = std::min(smallest, value);
            largest = std::max(largest, value);
        }
        // The draws spread over the range instead of sticking to one end.
        EXPECT_LE(smallest, low + (high - low) * 0.01f);
        // For -2 to 3 the smallest draw must be at most -1.95 and the largest at least 2.95. For
        // the range of a single point, both checks demand that point.
        EXPECT_GE(largest, high - (high - low) * 0.01f);
    }
}

TEST_F(RandomTest, ScriptedSourceReplacesDrawsUntilRemoved) {
    Random::Seed(9);
    const int firstSeeded = Random::Range(0, 1000);
    // Kept to show later where the seeded sequence should continue.
    const int secondSeeded = Random::Range(0, 1000);

    Random::Seed(9);
    EXPECT_EQ(Random::Range(0, 1000), firstSeeded);
    Random::SetSource(std::make_unique<ScriptedSource>());
    EXPECT_EQ(Random::Range(0, 1000), 100);
    EXPECT_FLOAT_EQ(Random::Value(), 1.5f);
    // Removing the scripted source resumes the seeded sequence where it stood.
    Random::SetSource(nullptr);
    // The scripted draws in between used up nothing of the seeded sequence.
    EXPECT_EQ(Random::Range(0, 1000), secondSeeded);

    Random::SetSource(std::make_unique<ScriptedSource>());
    Random::Seed(9);
    // Seeding also removes a scripted source, which would have given 100 here.
    EXPECT_EQ(Random::Range(0, 1000), firstSeeded);
}

} // namespace
} // namespace engine
