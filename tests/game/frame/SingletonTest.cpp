/*
 * Exercises three singleton bases in a fixture world, looking at who supplies the instance, what
 * happens to duplicates and which scene the survivor ends up in. A Managed type finds or creates
 * its instance when asked, while the Registered test adds components by hand and expects null
 * before the first one exists. Log lines are matched as whole strings built from the engine's full
 * type name, so rewording a message breaks these tests.
 */
#include "game/frame/Singleton.h"
#include "game/frame/PersistentSingleton.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

namespace {

// Each test uses its own singleton class: class-wide state lives as long as the program.
template <int Id> class Managed : public Singleton<Managed<Id>> {};
// Registered<1> and Managed<1> are unrelated types with separate state, so an Id may repeat across
// templates but not between tests of the same template.
template <int Id> class Registered : public TarvelCore::Singleton::PersistentSingleton<Registered<Id>> {};
template <int Id> class SceneBound : public TarvelCore::Singleton::NonPersistentSingleton<SceneBound<Id>> {};

class SingletonTest : public testing_support::WorldFixture {};

TEST_F(SingletonTest, CreatesOneInstanceNamedAfterTheClassAndLogsOnce) {
    using T = Managed<1>;
    const std::string name = engine::FullTypeName<T>();
    T* first = T::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSceneObject().Name(), name);
    EXPECT_EQ(T::Instance(), first);
    EXPECT_EQ(
        log.Count("[<" + name +
                  ">] An instance is needed in the scene and no existing instances were found, so a new "
                  "instance will be created."),
        1);
    EXPECT_EQ(first->GetSceneObject().GetScene().Name(), "DontDestroyOnLoad");
}

TEST_F(SingletonTest, WithThreeFoundKeepsTheFirstAndDestroysTheOtherComponents) {
    using T = Managed<2>;
    std::vector<engine::SceneObject*> objects;
    // Refs turn false once their component is destroyed, which raw pointers could not show.
    std::vector<engine::Ref<T>> made;
    for (int i = 0; i < 3; ++i) {
        objects.push_back(&world->CreateObject("holder " + std::to_string(i)));
        made.emplace_back(&objects.back()->AddComponent<T>());
    }
    EXPECT_EQ(T::Instance(), made[0].Get());
    const std::string name = engine::FullTypeName<T>();
    EXPECT_EQ(
        log.Count("[<" + name + ">] There should never be more than one Singleton of type " + name +
                  " in the scene, but 3 were found. The first instance found will be used, and all others "
                  "will be destroyed."),
        1);
    // The surplus components go when the frame runs, so the Refs are read after it.
    StepFrames(1);
    EXPECT_TRUE(made[0]);
    EXPECT_FALSE(made[1]);
    EXPECT_FALSE(made[2]);
    EXPECT_EQ(world->Find("holder 2"), objects[2]) << "only the components go, not their objects";
}

TEST_F(SingletonTest, AfterQuittingHandsOutNothingAndSaysWhy) {
    using T = Managed<3>;
    // An instance exists before the quit, so the nulls below come from quitting and not from an
    // empty scene.
    ASSERT_NE(T::Instance(), nullptr);
    world->Quit();
    EXPECT_EQ(T::Instance(), nullptr);
    EXPECT_EQ(T::Instance(), nullptr);
    // Two refused calls give two lines, unlike the creation message, which is logged once.
    EXPECT_EQ(log.Count("[<" + engine::FullTypeName<T>() +
                        ">] Instance will not be returned because the application is quitting."),
              2);
}

TEST_F(SingletonTest, SecondPersistentSingletonDestroysItsOwnObject) {
    using T = Registered<1>;
    EXPECT_EQ(T::Instance(), nullptr) << "it never searches or creates";
    T& first = world->CreateObject("first").AddComponent<T>();
    engine::Ref<engine::SceneObject> second = &world->CreateObject("second");
    second->AddComponent<T>();
    StepFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(T::Instance(), &first);
    EXPECT_EQ(first.GetSceneObject().GetScene().Name(), "DontDestroyOnLoad");
}

TEST_F(SingletonTest, NonPersistentSingletonStaysInItsScene) {
    using T = SceneBound<1>;
    T& only = world->CreateObject("only").AddComponent<T>();
    EXPECT_EQ(T::Instance(), &only);
    EXPECT_EQ(only.GetSceneObject().GetScene().Name(), "Untitled");
}

} // namespace
