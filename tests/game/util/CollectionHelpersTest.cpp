/*
 * Tests the list, dictionary-text and number helpers of Extension against tables of small cases.
 * The helpers take no random source as argument: a ScriptedRandom alive in the test supplies the
 * numbers and records the range of each draw. Checking those ranges along with the results fixes
 * how many draws a helper makes, and not just what it returns. Some calls use the longer
 * Tarvel::Utils name to cover that path as well.
 */
#include "game/util/Extension.h"
#include "tests/game/util/ScriptedRandom.h"
#include "tests/support/ThrowingAsserts.h"

#include <cmath>
#include <gmock/gmock.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::ElementsAreArray;
using Draw = std::pair<int, int>;

namespace {

// The script holds the numbers handed out in order. The draws are the requested ranges, lower
// bound included and upper bound excluded, so {0, 2} can give 0 or 1.
struct ShuffleCase {
    std::vector<char> input;
    std::vector<int> script;
    std::vector<char> expected;
    std::vector<Draw> draws;
};

// Position i swaps with a position drawn from i up to the end. For a, b, c, d the script 3, 1, 3
// gives d b c a, then no change, then d b a c. Lists of none or one element need no draw.
TEST(CollectionHelpersTest, ShuffleSwapsForwardAndDrawsOncePerPositionButTheLast) {
    const std::vector<ShuffleCase> cases{
        {{}, {}, {}, {}},
        {{'a'}, {}, {'a'}, {}},
        {{'a', 'b'}, {0}, {'a', 'b'}, {{0, 2}}},
        {{'a', 'b'}, {1}, {'b', 'a'}, {{0, 2}}},
        // i=0 swaps with 3, i=1 keeps, i=2 swaps with 3.
        {{'a', 'b', 'c', 'd'}, {3, 1, 3}, {'d', 'b', 'a', 'c'}, {{0, 4}, {1, 4}, {2, 4}}},
    };
    for (const ShuffleCase& c : cases) {
        testing_support::ScriptedRandom random(c.script);
        std::vector<char> list = c.input;
        Extension::Shuffle(list);
        EXPECT_EQ(list, c.expected) << "input of " << c.input.size();
        EXPECT_EQ(random.Draws(), c.draws) << "input of " << c.input.size();
    }
}

// Element access of a list of booleans gives a proxy, not a reference: the
// saved element must be a copy of the value.
TEST(CollectionHelpersTest, ShuffleKeepsEveryElementOfListsOfProxies) {
    // The first number serves the pair, the other two the longer list: true moves to position 2,
    // then back to position 1. Had the saved element been a proxy, the pair would end as false,
    // false, because it would read the slot already overwritten.
    testing_support::ScriptedRandom random({1, 2, 2});
    std::vector<bool> pair{true, false};
    Extension::Shuffle(pair);
    EXPECT_EQ(pair, (std::vector<bool>{false, true}));
    std::vector<bool> three{true, false, false};
    Extension::Shuffle(three);
    EXPECT_EQ(three, (std::vector<bool>{false, true, false}));
}

struct RandomIndexCase {
    int start;
    int end;
    std::vector<int> exclude;
    int drawn;
    int expected;
    Draw range;
};

// Both ends of the range count. From 0 to 4 without 2 the candidates are 0, 1, 3, 4, so drawing 2
// gives 3. Exclusions outside the range change nothing, and a repeated one counts once. A single
// candidate still costs a draw, from {0, 1}.
TEST(CollectionHelpersTest, RandomIndexDrawsOnceAmongTheCandidatesLeft) {
    const std::vector<RandomIndexCase> cases{
        {0, 4, {2}, 2, 3, {0, 4}},     {0, 4, {2}, 0, 0, {0, 4}},    {3, 3, {}, 0, 3, {0, 1}},
        {0, 4, {7, -1}, 4, 4, {0, 5}}, {0, 4, {2, 2}, 3, 4, {0, 4}}, {-3, -1, {-3}, 0, -2, {0, 2}},
    };
    for (const RandomIndexCase& c : cases) {
        testing_support::ScriptedRandom random({c.drawn});
        EXPECT_EQ(Extension::RandomIndex(c.start, c.end, c.exclude), c.expected) << c.start << ".." << c.end;
        EXPECT_THAT(random.Draws(), ElementsAre(c.range)) << c.start << ".." << c.end;
    }
}

#if defined(LODESTONE_ASSERTS)
// Covers two ways to have no candidate: every value excluded, and an end below the start. Built
// only with asserts on, as the failure is an assert that ThrowingAsserts turns into an exception.
TEST(CollectionHelpersTest, RandomIndexWithNoCandidateLeftAsserts) {
    testing_support::ScriptedRandom random;
    const testing_support::ThrowingAsserts throwing;
    const std::vector<int> all{0, 1, 2};
    EXPECT_THROW(static_cast<void>(Extension::RandomIndex(0, 2, all)), testing_support::AssertFailure);
    EXPECT_THROW(static_cast<void>(Tarvel::Utils::Extension::RandomIndex(5, 4, {})),
                 testing_support::AssertFailure);
    EXPECT_EQ(random.Draws().size(), 2u) << "the one draw happens before the failure";
}
#endif

// Drawing 2 picks the last x, but removal goes by equality and takes the x at position 0, leaving
// y, x. The second call draws from the shortened list, hence {0, 2}, and leaves it unchanged.
TEST(CollectionHelpersTest, RandomElementDrawsOnceAndRemovesTheFirstEqualElement) {
    testing_support::ScriptedRandom random({2, 1});
    std::vector<std::string> list{"x", "y", "x"};
    EXPECT_EQ(Extension::RandomElement(list, true), "x");
    EXPECT_THAT(list, ElementsAre("y", "x")) << "the first x goes, not the drawn position";
    EXPECT_EQ(Extension::RandomElement(list, false), "x");
    EXPECT_THAT(list, ElementsAre("y", "x"));
    EXPECT_THAT(random.Draws(), ElementsAre(Draw{0, 3}, Draw{0, 2}));
}

// Asking for removal on an empty list must be harmless too. The default is 0 for numbers and null
// for references.
TEST(CollectionHelpersTest, RandomElementOfAnEmptyListIsTheDefaultWithoutADraw) {
    testing_support::ScriptedRandom random;
    std::vector<int> numbers;
    std::vector<std::shared_ptr<int>> references;
    EXPECT_EQ(Extension::RandomElement(numbers, true), 0);
    EXPECT_EQ(Extension::RandomElement(references, true), nullptr);
    EXPECT_TRUE(random.Draws().empty());
}

// Each exclusion takes away the first match still present. From a, b, a three exclusions of a
// remove both, and the third finds nothing. A value that is not in the list has no effect.
TEST(CollectionHelpersTest, CopyExcludingRemovesOneOccurrencePerExclusionAndKeepsTheInput) {
    struct Case {
        std::vector<char> list;
        std::vector<char> excludes;
        std::vector<char> expected;
    };
    const std::vector<Case> cases{
        {{'a', 'b', 'a'}, {'a'}, {'b', 'a'}},
        {{'a', 'b', 'a'}, {'a', 'a', 'a'}, {'b'}},
        {{'a', 'b'}, {'z'}, {'a', 'b'}},
        {{'a', 'b'}, {}, {'a', 'b'}},
    };
    for (const Case& c : cases) {
        const std::vector<char> input = c.list;
        EXPECT_EQ(Extension::CopyExcluding(c.list, c.excludes), c.expected);
        EXPECT_EQ(c.list, input);
    }
}

// Both pointers hold an equal number but are different objects. Comparing the numbers would remove
// the first entry and leave the twin instead.
TEST(CollectionHelpersTest, CopyExcludingComparesReferencesByIdentity) {
    auto first = std::make_shared<int>(1);
    auto twin = std::make_shared<int>(1);
    const std::vector<std::shared_ptr<int>> list{first, twin};
    const std::vector<std::shared_ptr<int>> excludes{twin};
    EXPECT_THAT(Extension::CopyExcluding(list, excludes), ElementsAre(first));
}

// A map is walked in key order, so 1 precedes 2 although it was given later, while a vector of
// pairs keeps its own order. A null reference prints as nothing after the equals sign, a set one
// as the value it points to.
TEST(CollectionHelpersTest, ToDebugStringJoinsEntriesInEnumerationOrder) {
    EXPECT_EQ(Extension::ToDebugString(std::map<int, std::string>{}), "{}");
    EXPECT_EQ(Extension::ToDebugString(std::map<int, std::string>{{1, "a"}}), "{1=a}");
    EXPECT_EQ(Extension::ToDebugString(std::map<int, float>{{2, 0.5f}, {1, -3.0f}}), "{1=-3,2=0.5}");
    const std::vector<std::pair<std::string, std::shared_ptr<int>>> withAbsent{
        {"b", nullptr}, {"a", std::make_shared<int>(4)}};
    EXPECT_EQ(Tarvel::Utils::Extension::ToDebugString(withAbsent), "{b=,a=4}");
}

// The offset from the first range is scaled to the second: 2 in 1..3 is halfway, which is 15 in
// 10..20. Values outside run on, so 15 in 0..10 gives 150, and a reversed range works, with 5 in
// 10..0 giving 0.5.
TEST(CollectionHelpersTest, RemapIsLinearWithoutClamping) {
    struct Case {
        float value, from1, to1, from2, to2, expected;
    };
    const std::vector<Case> cases{
        {5, 0, 10, 0, 100, 50},   {15, 0, 10, 0, 100, 150}, {5, 10, 0, 0, 1, 0.5f},
        {-5, 0, 10, 0, 100, -50}, {2, 1, 3, 10, 20, 15},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Extension::Remap(c.value, c.from1, c.to1, c.from2, c.to2), c.expected) << c.value;
    }
    // A source range of zero width divides by zero: a non-zero offset yields infinity, a zero
    // offset not-a-number. Neither case asserts.
    EXPECT_TRUE(std::isinf(Extension::Remap(1, 2, 2, 0, 1)));
    EXPECT_TRUE(std::isnan(Tarvel::Utils::Extension::Remap(2, 2, 2, 0, 1)));
}

} // namespace
