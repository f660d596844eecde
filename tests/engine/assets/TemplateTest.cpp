/*
 * Loads small JSON assets through the asset database and checks what comes out: object trees
 * placed in a world, data assets, or an error. The tests write files by relative name, load them
 * by that same name, and hand templates to Instantiate, which builds a fresh copy with its own
 * wired references. Path strings in the JSON tie objects together, so many checks compare pointers
 * and not values, to tell a copy's own object from another copy's. A parameterised suite takes the
 * other road: it loads one deliberately broken file per case and checks the file, pointer and
 * problem of the AssetError.
 */
#include "engine/assets/Instantiate.h"
#include "engine/assets/FieldJson.h"
#include "tests/engine/assets/AssetFixture.h"

#include <gmock/gmock.h>

using assets_test::Linker;
using assets_test::Settings;

namespace {

// Gives the tests one template that uses each way of referring to something: to a component, an
// object, a list entry, a data asset and a method to call.
class TemplateTest : public assets_test::AssetTest {
protected:
    // The root's Linker points at its child Right in four fields, and Right's Linker points back
    // at the root. That cycle means neither object's references can be settled before both objects
    // exist. Right is inactive, so the tests also cover references to an object that is switched
    // off. Tests that expect a count of 4 or a speed of 9 depend on these texts.
    TemplateTest() {
        Write("data/fast.json", R"({"type": "AssetTest.Settings", "speed": 9, "label": "fast"})");
        Write("templates/pair.json", R"({
          "type": "Template",
          "root": {
            "name": "Pair", "tag": "Player", "layer": 3, "position": [1, 2, 3],
            "components": [{"type": "AssetTest.Linker", "count": 4, "partner": "Pair/Right",
                            "target": "Pair/Right", "team": ["Pair", "Pair/Right"],
                            "settings": "data/fast.json",
                            "onPoke": [{"target": {"object": "Pair/Right", "component": "AssetTest.Linker"},
                                        "method": "Add", "argument": 5}]}],
            "children": [{"name": "Right", "active": false,
                          "components": [{"type": "AssetTest.Linker", "partner": "Pair"}]}]
          }
        })");
    }
};

// Places one loaded template twice. With a single copy, a reference that wrongly led into the
// template or into a shared object could go unnoticed; with two, each copy must lead to its own
// child.
TEST_F(TemplateTest, CopiesRemapReferencesToTheirOwnObjects) {
    auto pair = database.Load<engine::Template>("templates/pair.json");
    engine::SceneObject& first = engine::Instantiate(*world, *pair);
    engine::SceneObject& second = engine::Instantiate(*world, *pair);

    // The same string "Pair/Right" is read by the type of the field that holds it: partner yields
    // Right's Linker, target the object itself, and an entry of team its Transform.
    for (engine::SceneObject* copy : {&first, &second}) {
        Linker* left = copy->GetComponent<Linker>();
        engine::SceneObject* right = &copy->GetTransform().GetChild(0)->GetSceneObject();
        // An assertion, because the lines below dereference left and would crash the whole run if
        // it were null.
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->count, 4);
        EXPECT_EQ(left->partner.Get(), right->GetComponent<Linker>());
        EXPECT_EQ(left->target.Get(), right);
        // The size has to be settled before the two entries are indexed.
        ASSERT_EQ(left->team.size(), 2u);
        EXPECT_EQ(left->team[0].Get(), &copy->GetTransform());
        EXPECT_EQ(left->team[1].Get(), &right->GetTransform());
        // The reference from child to parent. It closes the cycle, so it fails if references are
        // resolved in one pass while the tree is still being built.
        EXPECT_EQ(right->GetComponent<Linker>()->partner.Get(), left);
        EXPECT_TRUE(left->partnerSeenInAwake) << "references are in place before Awake";
        EXPECT_EQ(copy->Tag(), "Player");
        EXPECT_EQ(copy->Layer(), 3);
        EXPECT_FALSE(right->ActiveSelf());
        EXPECT_EQ(copy->GetTransform().Position(), engine::Vector3(1, 2, 3));
    }
    // Compares the pointers: unlike objects and components, a data asset is not copied per
    // instance, so a change made through one copy would show in the other.
    EXPECT_EQ(first.GetComponent<Linker>()->settings, second.GetComponent<Linker>()->settings)
        << "data assets are shared";
    EXPECT_EQ(first.GetComponent<Linker>()->settings->speed, 9.0f);

    // The response calls Add with the argument 5 on Right. The first copy's child therefore goes
    // from 0 to 5 pokes and the second copy's stays at 0, which shows that the targets of
    // responses are remapped per copy too. Right is inactive and is called all the same.
    first.GetComponent<Linker>()->onPoke.Invoke();
    EXPECT_EQ(first.GetTransform().GetChild(0)->GetSceneObject().GetComponent<Linker>()->pokes, 5);
    EXPECT_EQ(second.GetTransform().GetChild(0)->GetSceneObject().GetComponent<Linker>()->pokes, 0);
}

// The way back: fields of a placed component are written as JSON, and live pointers must turn into
// paths again that start at the template's root name.
TEST_F(TemplateTest, PlacedReferencesWriteBackAsTheTemplateNamesThem) {
    engine::SceneObject& pair =
        engine::Instantiate(*world, *database.Load<engine::Template>("templates/pair.json"));
    const engine::TypeInfo& type = *engine::TypeRegistry::Global().Find("AssetTest.Linker");
    const engine::Json written =
        engine::WriteFields(type, engine::Instance{.component = pair.GetComponent<Linker>()});
    // The file gave partner as the plain string "Pair/Right", but a reference to a component is
    // written in the long form that also names its class. A reference to an object, such as target
    // below, stays a plain path.
    EXPECT_EQ(written["partner"],
              engine::Json({{"object", "Pair/Right"}, {"component", "AssetTest.Linker"}}));
    EXPECT_EQ(written["target"], "Pair/Right");
    // The entry comes out with the class Transform, although the file gave only a path.
    EXPECT_EQ(written["team"][1], engine::Json({{"object", "Pair/Right"}, {"component", "Transform"}}));
    EXPECT_EQ(written["onPoke"][0]["target"],
              engine::Json({{"object", "Pair/Right"}, {"component", "AssetTest.Linker"}}));
    // A data asset is written as the path of its file and not as its contents.
    EXPECT_EQ(written["settings"], "data/fast.json");
}

// Three copies of one template sit in an outer one: P1 with changed fields, P2 as it is, P3 with a
// cleared reference. Two kinds of path meet here. The keys under "overrides" are relative to the
// nested template, with "." for its root, while reference values inside an override start at the
// outer root, as in "Level/P2".
TEST_F(TemplateTest, NestedTemplatesTakeOverridesAndKeepTheirOwnReferences) {
    Write("templates/outer.json", R"({
      "type": "Template",
      "root": {
        "name": "Level",
        "children": [
          {"template": "templates/pair.json", "name": "P1", "position": [5, 0, 0],
           "overrides": {".": {"AssetTest.Linker": {"count": 7}},
                         "Right": {"AssetTest.Linker": {"partner": "Level/P2"}}}},
          {"template": "templates/pair.json", "name": "P2"},
          {"template": "templates/pair.json", "name": "P3",
           "overrides": {".": {"AssetTest.Linker": {"partner": null, "team": ["Level/P3"]}}}}
        ]
      }
    })");
    auto outer = database.Load<engine::Template>("templates/outer.json");
    engine::SceneObject& level = engine::Instantiate(*world, *outer);
    engine::SceneObject& p1 = level.GetTransform().Find("P1")->GetSceneObject();
    engine::SceneObject& p2 = level.GetTransform().Find("P2")->GetSceneObject();
    EXPECT_EQ(p1.GetComponent<Linker>()->count, 7);
    // P2 comes from the same nested template as P1. Had the override been written into the shared
    // template and not into the copy, this count would be 7.
    EXPECT_EQ(p2.GetComponent<Linker>()->count, 4) << "an override changes only its own copy";
    EXPECT_EQ(p1.GetTransform().LocalPosition(), engine::Vector3(5, 0, 0));
    // The nested template says "Pair/Right", yet its root is called P1 here. The reference still
    // finds P1's own child, so renaming a nested root must not break the paths written inside its
    // template.
    EXPECT_EQ(p1.GetComponent<Linker>()->partner.Get(),
              p1.GetTransform().Find("Right")->GetSceneObject().GetComponent<Linker>());
    // Right normally points at its own parent. The override sends it to a sibling of that parent,
    // an object the nested file knows nothing about.
    EXPECT_EQ(p1.GetTransform().Find("Right")->GetSceneObject().GetComponent<Linker>()->partner.Get(),
              p2.GetComponent<Linker>())
        << "override references are paths of the outer file";
    engine::SceneObject& p3 = level.GetTransform().Find("P3")->GetSceneObject();
    EXPECT_FALSE(p3.GetComponent<Linker>()->partner) << "an override can clear a reference";
    // The override replaces the list and does not add to it: the template's team has two entries,
    // and only the one from the override is left.
    ASSERT_EQ(p3.GetComponent<Linker>()->team.size(), 1u);
    EXPECT_EQ(p3.GetComponent<Linker>()->team[0].Get(), &p3.GetTransform());
}

// A nested entry may carry components and children of its own. They are placed behind those of the
// nested template, so that existing child positions and lookups of the first component of a class
// keep their meaning.
TEST_F(TemplateTest, NestedTemplatesGainComponentsAndChildrenAfterTheirOwn) {
    Write("templates/grown.json", R"({
      "type": "Template",
      "root": {
        "name": "Level",
        "children": [
          {"template": "templates/pair.json", "name": "Hero",
           "components": [{"type": "AssetTest.Linker", "count": 2, "partner": "Level/Hero/Right",
                           "target": "Level/Hero/Extra"}],
           "children": [{"name": "Extra", "components": [{"type": "AssetTest.Linker", "partner": "Level/Hero"}]}]}
        ]
      }
    })");
    engine::SceneObject& level =
        engine::Instantiate(*world, *database.Load<engine::Template>("templates/grown.json"));
    engine::Transform& hero = *level.GetTransform().Find("Hero");
    // Both Linkers sit on the same object, so their order in this list is the only thing that
    // tells the nested one (count 4) from the added one (count 2).
    const auto linkers = hero.GetSceneObject().GetComponents<Linker>();
    ASSERT_EQ(linkers.size(), 2u);
    EXPECT_EQ(linkers[0]->count, 4) << "the nested root's own component comes first";
    EXPECT_EQ(linkers[1]->count, 2);
    // Right from the nested template plus Extra from the outer one. The count is asserted because
    // both children are fetched by index below.
    ASSERT_EQ(hero.ChildCount(), 2);
    EXPECT_EQ(hero.GetChild(0)->GetSceneObject().Name(), "Right") << "the nested children keep their places";
    engine::SceneObject& extra = hero.GetChild(1)->GetSceneObject();
    EXPECT_EQ(extra.Name(), "Extra");
    // The added component reaches into the nested template by a path of the outer file,
    // "Level/Hero/Right".
    EXPECT_EQ(linkers[1]->partner.Get(), hero.GetChild(0)->GetSceneObject().GetComponent<Linker>());
    // Extra stands later in the file than the component that names it, so a reference may point
    // forward.
    EXPECT_EQ(linkers[1]->target.Get(), &extra);
    // "Level/Hero" matches an object with two Linkers. The first one wins, which is the nested
    // template's own, so adding a component behind it does not redirect the reference.
    EXPECT_EQ(extra.GetComponent<Linker>()->partner.Get(), linkers[0])
        << "a reference by type names the first";
}

// Each file names the other, so loading must not start a file afresh whenever its name turns up,
// or it would never end.
TEST_F(TemplateTest, DataAssetsMayReferToEachOtherInARing) {
    Write("data/a.json", R"({"type": "AssetTest.Settings", "next": "data/b.json"})");
    Write("data/b.json", R"({"type": "AssetTest.Settings", "next": "data/a.json"})");
    auto a = database.Load<Settings>("data/a.json");
    ASSERT_TRUE(a && a->next);
    // Compares pointers: a second object made from a.json would hold equal values and still fail
    // here. One file gives one object.
    EXPECT_EQ(a->next->next, a);
}

// Each case breaks one thing; the error must name the file, the JSON pointer and the problem.
struct BrokenCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    // The whole text of broken.json.
    const char* json;
    // Compared exactly. An empty pointer stands for the document as a whole, as when the text
    // cannot be parsed.
    const char* pointer;
    // Only a part of the message, matched as a substring, so the wording around it may change.
    const char* problem;
};

// Starts from the plain asset fixture and not from TemplateTest, so the pair template does not
// exist here.
class StrictLoadingTest : public assets_test::AssetTest, public testing::WithParamInterface<BrokenCase> {};

// Runs once per BrokenCase. The two intact files are there for the cases that name them:
// plain.json as an asset of the wrong class and as a nested template, fast.json as a data asset
// where a template is wanted.
TEST_P(StrictLoadingTest, NamesFilePointerAndProblem) {
    const BrokenCase& broken = GetParam();
    Write("data/fast.json", R"({"type": "AssetTest.Settings"})");
    Write("templates/plain.json", R"({"type": "Template", "root": {"name": "P"}})");
    Write("broken.json", broken.json);
    // A try block and not EXPECT_THROW, because the members of the caught error are examined. An
    // exception of another type is not caught here and fails the test through gtest.
    try {
        database.Load("broken.json");
        // Reached only when the load succeeds.
        FAIL() << "expected an asset error";
    } catch (const engine::AssetError& error) {
        EXPECT_EQ(error.file, "broken.json");
        EXPECT_EQ(error.pointer, broken.pointer);
        EXPECT_THAT(error.problem, testing::HasSubstr(broken.problem));
    }
}

// Wraps components in a template with the single object R. Neighbouring string literals are joined
// by the compiler, so the argument must be a string literal as well; the commas inside it do not
// split the macro's argument. One component passed this way sits at /root/components/0, which is
// how the expected pointers below begin.
#define ROOT(components) R"({"type": "Template", "root": {"name": "R", "components": [)" components "]}}"

// The numbers sit just past different limits. 1e400 exceeds a double, while 1e39 fits a double but
// not a float, whose largest value is about 3.4e38. 3000000000 is above 2147483647, the largest
// 32-bit integer. 18446744073709551615 is 2^64 - 1: squeezed through a signed 64-bit integer it
// would turn into -1 and pass as a small count. Where a key is wrong the pointer ends in that key;
// where one is missing, as in MissingArgument, it stops at the object that lacks it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrictLoadingTest,
    testing::Values(
        BrokenCase{"NotJson", "{", "", "not valid JSON at line 1, column 2"},
        BrokenCase{"NumberBeyondDouble", R"({"type": "AssetTest.Settings", "speed": 1e400})", "/speed",
                   "beyond the range of a double"},
        BrokenCase{"NumberBeyondFloat", R"({"type": "AssetTest.Settings", "speed": 1e39})", "/speed",
                   "within the range of a float"},
        BrokenCase{"NumberBeyondDoubleInAComponent",
                   ROOT(R"({"type": "AssetTest.Linker", "count": 1, "team": [-1e999]})"),
                   "/root/components/0/team/0", "beyond the range of a double"},
        BrokenCase{"UnknownAssetType", R"({"type": "Nope"})", "/type", "unknown data asset class"},
        BrokenCase{"UnknownField", R"({"type": "AssetTest.Settings", "sped": 1})", "/sped", "unknown field"},
        BrokenCase{"WrongValueType", R"({"type": "AssetTest.Settings", "speed": "fast"})", "/speed",
                   "expected a number"},
        BrokenCase{"OutOfRange", R"({"type": "AssetTest.Settings", "speed": -1})", "/speed", ">= 0"},
        BrokenCase{"MissingAsset", R"({"type": "AssetTest.Settings", "next": "data/none.json"})", "/next",
                   "cannot load"},
        BrokenCase{"AssetPathLeavesTheFolder", R"({"type": "AssetTest.Settings", "next": "../x.json"})",
                   "/next", "stay inside the assets folder"},
        BrokenCase{"AbsoluteAssetPath", R"({"type": "AssetTest.Settings", "next": "/etc/passwd"})", "/next",
                   "stay inside the assets folder"},
        BrokenCase{"UnknownComponent", ROOT(R"({"type": "Nope"})"), "/root/components/0/type",
                   "unknown component class"},
        BrokenCase{"UnknownComponentField", ROOT(R"({"type": "AssetTest.Linker", "cont": 1})"),
                   "/root/components/0/cont", "unknown field"},
        BrokenCase{"IntegerTooLarge", ROOT(R"({"type": "AssetTest.Linker", "count": 3000000000})"),
                   "/root/components/0/count", "32-bit integer"},
        BrokenCase{"IntegerBeyondSigned64Bits",
                   ROOT(R"({"type": "AssetTest.Linker", "count": 18446744073709551615})"),
                   "/root/components/0/count", "32-bit integer"},
        BrokenCase{"MissingObject", ROOT(R"({"type": "AssetTest.Linker", "partner": "R/Ghost"})"),
                   "/root/components/0/partner", "no object \"R/Ghost\""},
        BrokenCase{"UnknownComponentClassInReference",
                   ROOT(R"({"type": "AssetTest.Linker", "target": {"object": "R", "component": "Nope"}})"),
                   "/root/components/0/target/component", "expected the name of a component class"},
        BrokenCase{"ObjectWithoutThatComponent", R"({"type": "Template", "root": {"name": "R",
                   "components": [{"type": "AssetTest.Linker", "partner": "R/Empty"}],
                   "children": [{"name": "Empty"}]}})",
                   "/root/components/0/partner", "has no AssetTest.Linker"},
        BrokenCase{"WrongAssetClass",
                   ROOT(R"({"type": "AssetTest.Linker", "settings": "templates/plain.json"})"),
                   "/root/components/0/settings", "expected a AssetTest.Settings"},
        BrokenCase{"MissingMethod", ROOT(R"({"type": "AssetTest.Linker", "onPoke": [
                   {"target": {"object": "R", "component": "AssetTest.Linker"}, "method": "Kick"}]})"),
                   "/root/components/0/onPoke/0/method", "no method \"Kick\""},
        BrokenCase{"MissingArgument", ROOT(R"({"type": "AssetTest.Linker", "onPoke": [
                   {"target": {"object": "R", "component": "AssetTest.Linker"}, "method": "Add"}]})"),
                   "/root/components/0/onPoke/0", "needs an \"argument\""},
        BrokenCase{"ResponseWithoutTarget", ROOT(R"({"type": "AssetTest.Linker", "onPoke": [
                   {"object": "R", "method": "Poke"}]})"),
                   "/root/components/0/onPoke/0/object", "unknown key"},
        BrokenCase{
            "NestedDataAssetInsteadOfTemplate",
            R"({"type": "Template", "root": {"name": "R", "children": [{"template": "data/fast.json"}]}})",
            "/root/children/0/template", "expected a Template"},
        BrokenCase{"OverrideOfMissingObject", R"({"type": "Template", "root": {"name": "R", "children": [
                   {"template": "templates/plain.json", "overrides": {"Ghost": {}}}]}})",
                   "/root/children/0/overrides/Ghost", "no object \"Ghost\""}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// A kind of component that is no behaviour but has an enabled flag of its own, as renderers do.
class Switchable : public engine::Component {
public:
    using Reflected = engine::ReflectedClass<Switchable, engine::Component>;
    // Describes no fields, so the "enabled" key in the test below has to be accepted without help
    // from the class.
    static void Describe(engine::TypeBuilder<Switchable>&) {}
    bool On() const { return EnabledSelf(); }
};

// Places two Switchables and a Linker on one object. The second Switchable has no "enabled" key
// and must come out enabled, so the flag of the first may not leak into its neighbour.
TEST_F(TemplateTest, EveryKindOfComponentIsPlacedEnabledOrNotAsItsTemplateSays) {
    // Has to come before the load, since the template names the class by this string and an
    // unknown component class is an error.
    engine::RegisterType<Switchable>("TemplateTest.Switchable");
    Write("templates/switches.json", R"({"type": "Template", "root": {"name": "S", "components": [
        {"type": "TemplateTest.Switchable", "enabled": false}, {"type": "TemplateTest.Switchable"},
        {"type": "AssetTest.Linker", "enabled": false}]}})");
    engine::SceneObject& placed =
        engine::Instantiate(*world, *database.Load<engine::Template>("templates/switches.json"));
    const auto switches = placed.GetComponents<Switchable>();
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_FALSE(switches[0]->On());
    EXPECT_TRUE(switches[1]->On());
    EXPECT_FALSE(placed.GetComponent<Linker>()->Enabled());
}

// A response can name an asset in place of an object. The same response is listed twice on
// purpose: both entries must run, so equal responses are not merged and bumps reaches 2.
TEST_F(TemplateTest, ResponseListOnAnAssetCallsItsMethod) {
    Write("templates/asker.json", R"({"type": "Template", "root": {"name": "A", "components": [
        {"type": "AssetTest.Linker", "onPoke": [{"asset": "data/fast.json", "method": "Bump"},
                                                {"asset": "data/fast.json", "method": "Bump"}]}]}})");
    engine::SceneObject& asker =
        engine::Instantiate(*world, *database.Load<engine::Template>("templates/asker.json"));
    asker.GetComponent<Linker>()->onPoke.Invoke();
    // Loads the file by name again and reads the counter from the result, which works because the
    // database returns the same object that the responses called.
    EXPECT_EQ(database.Load<Settings>("data/fast.json")->bumps, 2);
}

// Data assets may form a ring because they only point at each other. A template holds a full copy
// of what it nests, so one that nests itself would have no end and must be refused.
TEST_F(TemplateTest, TemplateThatContainsItselfIsAnError) {
    Write(
        "templates/loop.json",
        R"({"type": "Template", "root": {"name": "L", "children": [{"template": "templates/loop.json"}]}})");
    EXPECT_THROW(database.Load("templates/loop.json"), engine::AssetError);
}

} // namespace
