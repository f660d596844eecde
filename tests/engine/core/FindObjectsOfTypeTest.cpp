// The world's search by class answers from its index of components by
// registered class: these cases put components where a list kept per class
// could go wrong (attached to an earlier object later, of a derived class,
// of a class never registered or registered late, destroyed, inactive).
#include "engine/core/TypeBuilder.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

using engine::SceneObject;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The root of the classes searched for. The label tells components apart in the results, and each
// Reflected alias pairs a class with its base; a class that declares none inherits its base's
// alias.
class Marker : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<Marker, engine::Behaviour>;
    std::string label;
};
class LoudMarker : public Marker {
public:
    using Reflected = engine::ReflectedClass<LoudMarker, Marker>;
};
// Never registered: found through its registered base only.
class QuietMarker : public Marker {};
// Registered only after components of it exist.
class LateMarker : public Marker {
public:
    using Reflected = engine::ReflectedClass<LateMarker, Marker>;
};
// Registered but never attached, so a search for it must come back empty even though other
// components exist.
class Unrelated : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<Unrelated, engine::Behaviour>;
};

class FindObjectsOfTypeTest : public testing_support::WorldFixture {
protected:
    // Runs anew for each test, so registering the same class under the same name again has to be
    // accepted. LateMarker is left out here because the first test registers it halfway through.
    FindObjectsOfTypeTest() {
        engine::RegisterType<Marker>("FindObjectsOfTypeTest.Marker");
        engine::RegisterType<LoudMarker>("FindObjectsOfTypeTest.LoudMarker");
        engine::RegisterType<Unrelated>("FindObjectsOfTypeTest.Unrelated");
    }
    // The label is set after the component is attached, so it is still empty in whatever runs
    // during AddComponent.
    template <typename T> T& Mark(SceneObject& object, const std::string& label) {
        T& marker = object.AddComponent<T>();
        marker.label = label;
        return marker;
    }
    // Gives the labels in the order the search returns them. T must derive from Marker, because
    // each result is read through a Marker pointer.
    template <typename T> std::vector<std::string> Labels(bool includeDisabled = true) {
        std::vector<std::string> labels;
        for (const Marker* found : world->FindObjectsOfType<T>(includeDisabled)) {
            labels.push_back(found->label);
        }
        return labels;
    }
};

TEST_F(FindObjectsOfTypeTest, AnswersByObjectCreationThenAttachmentAcrossDerivedClasses) {
    SceneObject& a = world->CreateObject("A");
    SceneObject& b = world->CreateObject("B");
    // C hangs under A but is created after B. A walk of the hierarchy would give A, C, B, so the
    // expected order a, b, c proves that creation decides.
    SceneObject& c = world->CreateObject("C", &a.GetTransform());
    // Attached in an order that differs from object creation: c twice, then a, b, a, b. An index
    // that simply appended would answer in this order.
    Mark<Marker>(c, "c");
    Mark<LoudMarker>(c, "c-loud");
    Mark<LoudMarker>(a, "a-loud");
    Mark<QuietMarker>(b, "b-quiet");
    Mark<Marker>(a, "a");
    Mark<LateMarker>(b, "b-late");
    // One LateMarker is already attached and another follows, so the search by LateMarker has to
    // find components from both sides of the registration.
    engine::RegisterType<LateMarker>("FindObjectsOfTypeTest.LateMarker");
    Mark<LateMarker>(c, "c-late");

    // Sorted by object first, then by attachment within it: "a-loud" precedes "a" because it was
    // added to A earlier, although its class is the derived one.
    EXPECT_THAT(Labels<Marker>(), ElementsAre("a-loud", "a", "b-quiet", "b-late", "c", "c-loud", "c-late"));
    EXPECT_THAT(Labels<LoudMarker>(), ElementsAre("a-loud", "c-loud"));
    EXPECT_THAT(Labels<LateMarker>(), ElementsAre("b-late", "c-late"));
    EXPECT_THAT(world->FindObjectsOfType<Unrelated>(), IsEmpty());
}

TEST_F(FindObjectsOfTypeTest, LeavesOutInactiveDisabledAndDestroyedComponents) {
    SceneObject& a = world->CreateObject("A");
    SceneObject& b = world->CreateObject("B");
    SceneObject& c = world->CreateObject("C");
    SceneObject& d = world->CreateObject("D");
    Mark<Marker>(a, "a");
    LoudMarker& loud = Mark<LoudMarker>(a, "a-loud");
    Mark<QuietMarker>(b, "b-quiet");
    Mark<Marker>(c, "c");
    Mark<Marker>(d, "d").SetEnabled(false);

    // One component goes by itself and one with its whole object; A must keep its other marker.
    world->Destroy(loud);
    world->Destroy(c);
    EXPECT_THAT(Labels<Marker>(), ElementsAre("a", "a-loud", "b-quiet", "c", "d"))
        << "destruction waits for the end of the frame";
    StepFrames(1);
    b.SetActive(false);
    // With disabled components included, "d" stays although its own flag is off, but "b-quiet" is
    // left out because its object is inactive. Passing false drops "d" as well.
    EXPECT_THAT(Labels<Marker>(), ElementsAre("a", "d"));
    EXPECT_THAT(Labels<Marker>(false), ElementsAre("a"));
    EXPECT_THAT(Labels<LoudMarker>(), IsEmpty());

    // Activating B brings its marker back to its old position, before "d", so being inactive does
    // not cost a component its place in the order.
    b.SetActive(true);
    Mark<LoudMarker>(world->CreateObject("E"), "e-loud");
    EXPECT_THAT(Labels<Marker>(), ElementsAre("a", "b-quiet", "d", "e-loud"));
}

} // namespace
