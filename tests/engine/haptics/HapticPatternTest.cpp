/*
 * Checks the table of rumble patterns without a device or a clock. One test walks every pair of
 * kinds to show that values are in range and that no two kinds share a pattern. Another compares
 * strength and total length between kinds, so the table can be retuned as long as that order
 * holds. The last one covers a value outside the enumeration.
 */
#include "engine/haptics/HapticPattern.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

// None belongs in this list: its pattern is empty and two empty patterns compare equal, so the
// pairwise check also fails if another kind has no pulses.
const std::vector<HapticKind> allKinds = {
    HapticKind::Selection,   HapticKind::Success,      HapticKind::Warning,     HapticKind::Failure,
    HapticKind::LightImpact, HapticKind::MediumImpact, HapticKind::HeavyImpact, HapticKind::None};

// Takes the stronger motor of the strongest pulse; a pattern without pulses gives 0.
float PeakStrength(const HapticPattern& pattern) {
    float peak = 0.0f;
    for (const HapticPulse& pulse : pattern.pulses) {
        peak = std::max({peak, pulse.lowFrequency, pulse.highFrequency});
    }
    return peak;
}

// Patterns with different pulse counts are unequal, and one differing field in one pulse is enough
// to tell two apart. Floats are compared exactly.
bool SamePattern(const HapticPattern& a, const HapticPattern& b) {
    return std::ranges::equal(a.pulses, b.pulses, [](const HapticPulse& x, const HapticPulse& y) {
        return x.lowFrequency == y.lowFrequency && x.highFrequency == y.highFrequency &&
               x.durationMilliseconds == y.durationMilliseconds && x.gapMilliseconds == y.gapMilliseconds;
    });
}

TEST(HapticPatternTest, EveryKindButNoneHasItsOwnPlayablePattern) {
    EXPECT_TRUE(PatternFor(HapticKind::None).pulses.empty());
    for (std::size_t i = 0; i < allKinds.size(); ++i) {
        const HapticPattern& pattern = PatternFor(allKinds[i]);
        // The trace lasts until the end of this iteration, so a failure in the loops below names
        // the kind.
        SCOPED_TRACE(HapticKindName(allKinds[i]));
        for (const HapticPulse& pulse : pattern.pulses) {
            EXPECT_GT(pulse.durationMilliseconds, 0);
            EXPECT_GE(pulse.gapMilliseconds, 0);
            for (float strength : {pulse.lowFrequency, pulse.highFrequency}) {
                EXPECT_GE(strength, 0.0f);
                EXPECT_LE(strength, 1.0f);
            }
        }
        // Starting at i + 1 visits each pair once and never compares a kind with itself.
        for (std::size_t j = i + 1; j < allKinds.size(); ++j) {
            EXPECT_FALSE(SamePattern(pattern, PatternFor(allKinds[j]))) << HapticKindName(allKinds[j]);
        }
    }
}

TEST(HapticPatternTest, KindsFeelAsDescribed) {
    const auto& selection = PatternFor(HapticKind::Selection);
    const auto& light = PatternFor(HapticKind::LightImpact);
    const auto& medium = PatternFor(HapticKind::MediumImpact);
    const auto& heavy = PatternFor(HapticKind::HeavyImpact);

    EXPECT_EQ(selection.pulses.size(), 1u);
    EXPECT_EQ(PatternFor(HapticKind::Success).pulses.size(), 2u);
    EXPECT_LT(PeakStrength(light), PeakStrength(medium));
    EXPECT_LT(PeakStrength(medium), PeakStrength(heavy));
    for (HapticKind longer : {HapticKind::Warning, HapticKind::Failure}) {
        for (const HapticPattern* shorter : {&selection, &light, &medium, &heavy}) {
            EXPECT_GT(PatternFor(longer).TotalMilliseconds(), shorter->TotalMilliseconds())
                << HapticKindName(longer);
        }
    }
    EXPECT_LE(selection.TotalMilliseconds(), light.TotalMilliseconds());
}

TEST(HapticPatternTest, UnknownKindIsSilent) {
    EXPECT_TRUE(PatternFor(static_cast<HapticKind>(42)).pulses.empty());
    EXPECT_STREQ(HapticKindName(static_cast<HapticKind>(42)), "Unknown");
}

} // namespace
} // namespace engine
