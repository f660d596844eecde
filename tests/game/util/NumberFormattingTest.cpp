/*
 * Checks two ways to turn a float into a short text, one cutting digits off and one rounding, and
 * the count that runs a label from one value to another. The formatting tests need no world; the
 * counting tests start a count on a label, step frames and check its text and callback. The
 * decimal separator and minus sign come from a shared current culture.
 */
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "game/GameModules.h"
#include "game/util/Extension.h"
#include "game/util/NumberCulture.h"
#include "tests/support/WorldFixture.h"

#include <climits>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Example {
    float number;
    const char* text;
};

// Below 1000 the number keeps its own decimals, as 12.5 and 0.3333333 show. From 1000 on it is
// scaled to its unit and cut to two decimals, so 999999 gives 999.99K instead of 1000.00K.
TEST(NumberFormatting, FormatChipsCutsTheDigitsOff) {
    const std::vector<Example> examples{
        {999.0f, "999"},       {1000.0f, "1.00K"},         {1050.0f, "1.05K"},
        {1005.0f, "1.00K"},    {1999.9f, "1.99K"},         {999999.0f, "999.99K"},
        {1234567.0f, "1.23M"}, {2500000000.0f, "2.50B"},   {12.5f, "12.5"},
        {0.0f, "0"},           {1.0f / 3.0f, "0.3333333"}, {1000000.0f, "1.00M"},
    };
    for (const Example& example : examples) {
        EXPECT_EQ(Extension::ChipsText(example.number), example.text) << example.number;
    }
}

// A negative number is its magnitude's text behind a minus sign.
TEST(NumberFormatting, FormatChipsOfNegativeNumbersSignsTheMagnitude) {
    const std::vector<Example> examples{
        {-1050.0f, "-1.05K"}, {-1000.0f, "-1.00K"}, {-1999.9f, "-1.99K"}, {-1234567.0f, "-1.23M"},
        {-2.5e9f, "-2.50B"},  {-999.0f, "-999"},    {-12.5f, "-12.5"},    {-2147483648.0f, "-2.14B"},
    };
    for (const Example& example : examples) {
        EXPECT_EQ(Extension::ChipsText(example.number), example.text) << example.number;
    }
}

TEST(NumberFormatting, NonFiniteNumbersGetAPlainText) {
    const float infinity = std::numeric_limits<float>::infinity();
    const std::vector<Example> examples{
        {infinity, "∞"}, {-infinity, "-∞"}, {std::numeric_limits<float>::quiet_NaN(), "NaN"}};
    for (const Example& example : examples) {
        EXPECT_EQ(Extension::ChipsText(example.number), example.text) << example.text;
        EXPECT_EQ(Tarvel::Utils::Extension::FormatNumberText(example.number), example.text) << example.text;
    }
}

TEST(NumberFormatting, FormatNumberTextRoundsToTwoDecimals) {
    const std::vector<Example> examples{
        {999.0f, "999.00"},    {0.5f, "0.50"},           {1500.0f, "1.50K"}, {1234567.0f, "1.23M"},
        {1005.0f, "1.01K"},    {-2500.0f, "-2.50K"},     {0.0f, "0.00"},     {9995.0f, "10.00K"},
        {999.999f, "1000.00"}, {2500000000.0f, "2.50B"}, {0.004f, "0.00"},   {-12.345f, "-12.35"},
    };
    for (const Example& example : examples) {
        EXPECT_EQ(Tarvel::Utils::Extension::FormatNumberText(example.number), example.text) << example.number;
    }
}

TEST(NumberFormatting, TheCultureSetsSeparatorAndSignButNotTheChipsPoint) {
    Tarvel::Utils::NumberCulture::SetCurrent({",", "~"});
    EXPECT_EQ(Extension::ChipsText(-12.5f), "~12,5");
    // The K form keeps its point under a comma culture, where FormatNumberText takes the comma.
    EXPECT_EQ(Extension::ChipsText(1050.5f), "1.05K");
    EXPECT_EQ(Tarvel::Utils::Extension::FormatNumberText(-1500.0f), "~1,50K");
    // The culture outlives the test, so the default goes back in; a comma left behind would change
    // the texts later tests see.
    Tarvel::Utils::NumberCulture::SetCurrent({});
    EXPECT_EQ(Extension::ChipsText(12.5f), "12.5");
}

class CountingLabels : public testing_support::WorldFixture {
protected:
    CountingLabels() : WorldFixture(GameModules()) {}
};

TEST_F(CountingLabels, AnimateChipsCountsToTheEndThenCallsBack) {
    engine::SceneObject& object = world->CreateObject("Label");
    engine::Text& text = object.AddComponent<engine::Text>();
    engine::TextLabel& label = object.AddComponent<engine::TextLabel>();
    text.SetText("untouched");
    std::vector<std::string> seen;
    int callbacks = 0;
    Extension::AnimateChips(text, 0, 1500, 1.0f, [&] {
        ++callbacks;
        seen.push_back(text.GetText());
    });
    Extension::AnimateChips(label, 7, 7, 0.5f);
    EXPECT_EQ(text.GetText(), "untouched");
    // Thirty frames are half of the 1 s count; the forty after them make about 1.17 s, past its
    // end.
    StepFrames(30, 1.0f / 60.0f);
    EXPECT_NE(text.GetText(), "1.50K");
    EXPECT_EQ(label.GetText(), "7");
    StepFrames(40, 1.0f / 60.0f);
    EXPECT_EQ(text.GetText(), "1.50K");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(seen, std::vector<std::string>{"1.50K"});
}

// The last update shows the end value exactly, also for durations whose
// inverse falls short of 1 when multiplied back, and across the whole range.
TEST_F(CountingLabels, AnimateChipsEndsOnTheEndValue) {
    struct Case {
        int start;
        int end;
        float seconds;
        const char* text;
    };
    // INT_MIN to INT_MAX spans 4294967295, more than an int holds, so the count cannot take that
    // difference in int.
    const std::vector<Case> cases{
        {10000000, 0, 0.85f, "0"},         {0, 10000000, 0.85f, "10.00M"},     {0, 1000, 2.98f, "1.00K"},
        {INT_MIN, INT_MAX, 1.0f, "2.14B"}, {INT_MAX, INT_MIN, 1.0f, "-2.14B"},
    };
    for (const Case& c : cases) {
        engine::Text& text = world->CreateObject("Label").AddComponent<engine::Text>();
        int callbacks = 0;
        std::string shownAtCallback;
        Extension::AnimateChips(text, c.start, c.end, c.seconds, [&] {
            ++callbacks;
            shownAtCallback = text.GetText();
        });
        // The cast drops a part frame, hence the two extra: 2.98 s gives 178 frames, about 2.97 s,
        // and 180 reach 3 s. The count has to end within this pass, as its callback refers to the
        // pass's locals.
        StepFrames(static_cast<int>(c.seconds * 60.0f) + 2, 1.0f / 60.0f);
        EXPECT_EQ(text.GetText(), c.text) << c.start << " to " << c.end;
        EXPECT_EQ(shownAtCallback, c.text) << c.start << " to " << c.end;
        EXPECT_EQ(callbacks, 1);
    }
}

TEST_F(CountingLabels, CountingStopsWhenTheLabelIsDestroyed) {
    engine::SceneObject& object = world->CreateObject("Label");
    engine::Text& text = object.AddComponent<engine::Text>();
    int callbacks = 0;
    Extension::AnimateChips(text, 0, 100, 1.0f, [&] { ++callbacks; });
    StepFrames(5, 1.0f / 60.0f);
    world->Destroy(object);
    // With the 5 frames before, this runs well past the 60 the count needs, so a surviving
    // callback would show.
    StepFrames(90, 1.0f / 60.0f);
    EXPECT_EQ(callbacks, 0);
}

} // namespace
