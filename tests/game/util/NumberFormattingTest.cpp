#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "game/util/Extension.h"
#include "game/util/NumberCulture.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Example {
    float number;
    const char* text;
};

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
    EXPECT_EQ(Extension::ChipsText(1050.5f), "1.05K");
    EXPECT_EQ(Tarvel::Utils::Extension::FormatNumberText(-1500.0f), "~1,50K");
    Tarvel::Utils::NumberCulture::SetCurrent({});
    EXPECT_EQ(Extension::ChipsText(12.5f), "12.5");
}

class CountingLabels : public testing_support::WorldFixture {};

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
    StepFrames(30, 1.0f / 60.0f);
    EXPECT_NE(text.GetText(), "1.50K");
    EXPECT_EQ(label.GetText(), "7");
    StepFrames(40, 1.0f / 60.0f);
    EXPECT_EQ(text.GetText(), "1.50K");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(seen, std::vector<std::string>{"1.50K"});
}

TEST_F(CountingLabels, CountingStopsWhenTheLabelIsDestroyed) {
    engine::SceneObject& object = world->CreateObject("Label");
    engine::Text& text = object.AddComponent<engine::Text>();
    int callbacks = 0;
    Extension::AnimateChips(text, 0, 100, 1.0f, [&] { ++callbacks; });
    StepFrames(5, 1.0f / 60.0f);
    world->Destroy(object);
    StepFrames(90, 1.0f / 60.0f);
    EXPECT_EQ(callbacks, 0);
}

} // namespace
