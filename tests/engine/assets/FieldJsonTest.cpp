/*
 * Reads JSON into a plain described struct and writes it back, with no asset file or database
 * involved. The struct's description lists its fields, the fixture registers it, and reading and
 * writing both look that description up by C++ type. Tests cover a full round trip, the shorter
 * forms accepted on reading, and the error each kind of bad value gives. The fixture's struct and
 * context are shared by all reads within one test, while gtest builds a fresh fixture for the
 * next.
 */
#include "engine/assets/FieldJson.h"

#include "engine/core/AssetError.h"
#include "engine/core/TypeBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace field_json_test {

// The order matters: a number in JSON selects by value, so 1 means Dark.
enum class Shade { Pale, Dark };

// Element type for a list of structs, which lets the tests check pointers that pass through an
// index into a nested field.
struct Step {
    float at = 0.0f;
    std::string label;
    static void Describe(engine::TypeBuilder<Step>& type) {
        type.Field("at", &Step::at);
        type.Field("label", &Step::label);
    }
};

// One field of each kind the reader interprets without a codec of its own.
struct Every {
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string name;
    engine::Vector2 size{0.0f};
    engine::Vector3 position{0.0f};
    engine::Vector4 plane{0.0f};
    engine::Color tint;
    Shade shade = Shade::Pale;
    std::vector<int> numbers;
    std::vector<Step> steps;
    static void Describe(engine::TypeBuilder<Every>& type) {
        type.Field("flag", &Every::flag);
        // Both ends belong to the range: the tests read 7 and expect 11 to be refused with "<=
        // 10".
        type.Field("count", &Every::count).Range(0, 10);
        type.Field("speed", &Every::speed);
        type.Field("name", &Every::name);
        type.Field("size", &Every::size);
        type.Field("position", &Every::position);
        type.Field("plane", &Every::plane);
        type.Field("tint", &Every::tint);
        type.Field("shade", &Every::shade);
        type.Field("numbers", &Every::numbers);
        type.Field("steps", &Every::steps);
    }
};

} // namespace field_json_test

// Stands at global scope because a specialization has to be declared in a namespace that encloses
// the template's own, which field_json_test does not.
template <> struct engine::EnumNames<field_json_test::Shade> {
    using E = field_json_test::Shade;
    // These names are what JSON holds for the enum, and an unknown name is answered with this list
    // in this order.
    static constexpr std::pair<E, const char*> names[] = {{E::Pale, "Pale"}, {E::Dark, "Dark"}};
};

namespace field_json_test {
namespace {

class FieldJsonTest : public testing::Test {
protected:
    FieldJsonTest() {
        engine::RegisterType<Step>("FieldJsonTest.Step");
        engine::RegisterType<Every>("FieldJsonTest.Every");
        // No such file exists; it is only the name that errors report.
        context.file = "every.json";
    }
    // Fills the fixture's struct in place and throws AssetError at a value that does not fit.
    void Read(const engine::Json& json) {
        engine::ReadFields(engine::RequireType(typeid(Every)), engine::Instance{.plain = &every}, json, context);
    }
    engine::Json Written() {
        return engine::WriteFields(engine::RequireType(typeid(Every)), engine::Instance{.plain = &every});
    }
    engine::ReadContext context;
    Every every;
};

// Covers every field of Every. The numbers are out of order, so a reordered list would show, and
// the fractions are exact in a float, so they compare equal after the trip through one.
const char* const everyKind = R"({"flag": true, "count": 7, "speed": 1.5, "name": "crate",
    "size": [1.0, 2.0], "position": [1.0, 2.0, 3.0], "plane": [0.0, 1.0, 0.0, 4.0],
    "tint": [1.0, 0.5, 0.25, 0.75], "shade": "Dark", "numbers": [3, 1, 2],
    "steps": [{"at": 0.5, "label": "first"}, {"at": 2.0, "label": "last"}]})";

TEST_F(FieldJsonTest, WhatIsReadWritesBackAsItWasStored) {
    const engine::Json stored = engine::Json::parse(everyKind);
    Read(stored);
    EXPECT_EQ(every.position, engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(every.shade, Shade::Dark);
    ASSERT_EQ(every.steps.size(), 2u);
    EXPECT_EQ(every.steps[1].label, "last");
    // Whole documents are compared, so the enum must be written by name, as it was stored, and no
    // field may be added or left out.
    EXPECT_EQ(Written(), stored);
}

TEST_F(FieldJsonTest, EnumsReadFromTheirNumberAndListsReplaceWhatWasThere) {
    // Starts longer than the list to be read, so both appending to it and overwriting only its
    // first element would be noticed.
    every.numbers = {9, 9, 9, 9};
    Read(engine::Json::parse(R"({"shade": 1, "numbers": [4], "tint": [1.0, 0.0, 0.0]})"));
    EXPECT_EQ(every.shade, Shade::Dark);
    EXPECT_EQ(every.numbers, std::vector<int>{4});
    // Only three numbers were given for the colour, which leaves it opaque.
    EXPECT_EQ(every.tint.a, 1.0f);
}

struct BadValue {
    const char* json;
    const char* pointer;
    const char* problem;
};

TEST_F(FieldJsonTest, ABadValueNamesTheFileTheFieldAndWhatWasExpected) {
    // A bad component of a vector is reported at the vector's field, with the index in the text,
    // whereas an element of a list has its index in the pointer, as in /steps/1/at.
    const BadValue cases[] = {
        {R"({"count": 11})", "/count", "<= 10"},
        {R"({"count": 2.5})", "/count", "expected a 32-bit integer"},
        {R"({"flag": 1})", "/flag", "expected true or false"},
        {R"({"size": [1.0, 2.0, 3.0]})", "/size", "expected an array of 2 numbers"},
        {R"({"position": [1.0, "x", 3.0]})", "/position", "(at index 1)"},
        {R"({"shade": "Grey"})", "/shade", "expected one of Pale, Dark"},
        {R"({"numbers": {"a": 1}})", "/numbers", "expected an array"},
        {R"({"steps": [{"at": 1.0}, {"at": "late"}]})", "/steps/1/at", "expected a number"},
        {R"({"steps": [{"when": 1.0}]})", "/steps/0/when", "unknown field \"when\" of FieldJsonTest.Step"},
        {R"({"steps": [3]})", "/steps/0", "expected an object"},
    };
    // The cases share one context, so a read that throws must not leave part of its path behind
    // for the next pointer.
    for (const BadValue& bad : cases) {
        try {
            Read(engine::Json::parse(bad.json));
            ADD_FAILURE() << bad.json << " was read";
        } catch (const engine::AssetError& error) {
            EXPECT_EQ(error.file, "every.json") << bad.json;
            EXPECT_EQ(error.pointer, bad.pointer) << bad.json;
            EXPECT_THAT(error.problem, testing::HasSubstr(bad.problem)) << bad.json;
        }
    }
}

} // namespace
} // namespace field_json_test
