#include "engine/assets/ResponseList.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

// A component whose own response list calls back into it, and whose calls
// change that list while it is being raised.
class SelfEditing : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<SelfEditing, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<SelfEditing>& type) {
        type.Method("Count", &SelfEditing::Count);
        type.Method("Clear", &SelfEditing::Clear);
        type.Method("Grow", &SelfEditing::Grow);
    }
    void Count() { ++counted; }
    void Clear() { list.MutableEntries().clear(); }
    // Adds entries until the list's storage has moved at least once.
    void Grow() {
        for (int added = 0; added < 64; ++added) {
            Add("Count");
        }
    }
    void Add(const char* method) {
        const engine::TypeInfo& type = *engine::TypeRegistry::Global().Find("ResponseListTest.SelfEditing");
        list.MutableEntries().push_back({this, nullptr, type.FindMethod(method), {}});
    }

    engine::ResponseList list;
    int counted = 0;
};

class ResponseListTest : public testing_support::WorldFixture {
protected:
    ResponseListTest() {
        engine::RegisterType<SelfEditing>("ResponseListTest.SelfEditing");
        editing = &world->CreateObject("Editing").AddComponent<SelfEditing>();
    }
    SelfEditing* editing = nullptr;
};

TEST_F(ResponseListTest, EntriesRemovedDuringARaiseNoLongerRun) {
    editing->Add("Count");
    editing->Add("Clear");
    editing->Add("Count");
    editing->list.Invoke();
    EXPECT_EQ(editing->counted, 1);
    EXPECT_TRUE(editing->list.Empty());
}

TEST_F(ResponseListTest, EntriesAddedDuringARaiseRunFromTheNextRaiseOn) {
    editing->Add("Grow");
    editing->Add("Count");
    editing->list.Invoke();
    EXPECT_EQ(editing->counted, 1);
    // Grow, the first Count and the 64 added: the second Grow's additions wait for a third raise.
    editing->list.Invoke();
    EXPECT_EQ(editing->counted, 1 + 65);
}

} // namespace
