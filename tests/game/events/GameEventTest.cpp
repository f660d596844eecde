/*
 * Raises event channels and checks which listeners answer, in what order and after how much game
 * time. Listen and ListenTyped each build an object holding an Answerer and a listener whose
 * response calls a method of that Answerer, found by name through reflection. The answers land in
 * one shared list, which the tests compare after an Invoke or after stepping frames. Delays are
 * counted in frames of 1/60 s.
 */
#include "engine/core/TypeBuilder.h"
#include "game/GameModules.h"
#include "game/events/BoostActiveGameEvent.h"
#include "game/events/GameEventListener.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// At namespace scope so that plain functions without captures can write to it too. The fixture
// empties it for each test, and a test that raises again clears it in between where it wants only
// the new answers.
std::vector<std::string> answers;

// The target of listeners' response lists: notes who answered, and can
// switch other listeners while a raise is going on.
class Answerer : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<Answerer, engine::Behaviour>;
    // A response finds its method by these names, so a method missing here can't be the target of
    // Listen or ListenTyped.
    static void Describe(engine::TypeBuilder<Answerer>& type) {
        type.Method("Answer", &Answerer::Answer);
        type.Method("AnswerBoost", &Answerer::AnswerBoost);
        type.Method("AnswerNumber", &Answerer::AnswerNumber);
    }
    // The name is noted before the hook runs, so whatever the hook switches can't change this
    // answer's place in the list.
    void Answer() {
        answers.push_back(Name());
        if (onAnswer) {
            onAnswer();
        }
    }
    void AnswerBoost(const BoostActiveData&) { answers.push_back(Name() + " boost"); }
    void AnswerNumber(int value) { answers.push_back(Name() + " " + std::to_string(value)); }
    // Empty unless a test sets it; Answer checks first because calling an empty std::function
    // throws.
    std::function<void()> onAnswer;
};

class GameEventTest : public testing_support::WorldFixture {
protected:
    // Answerer has to be registered before a listener is built, as the response entry looks its
    // method up in the type registry.
    GameEventTest() : WorldFixture(GameModules()) {
        engine::RegisterType<Answerer>("GameEventTest.Answerer");
        answers.clear();
        channel = std::make_shared<GameEvent>();
    }

    // A listener on its own object whose response calls that object's Answerer.
    GameEventListener& Listen(const std::string& name, float delay = 0.0f) {
        engine::SceneObject& object = world->CreateObject(name);
        // Holds back the components' start until the function returns, so the listener starts with
        // its channel, delay and response already set.
        engine::World::ConstructionScope scope(*world);
        Answerer& answerer = object.AddComponent<Answerer>();
        GameEventListener& listener = object.AddComponent<GameEventListener>();
        listener.SetEvent(channel);
        listener.SetDelay(delay);
        listener.Response.MutableEntries().push_back(
            {&answerer, nullptr, engine::TypeRegistry::Global().Of(answerer)->FindMethod("Answer"), {}});
        return listener;
    }

    std::shared_ptr<GameEvent> channel;
};

// No frame is stepped between a raise and its check, so a response put off to the next frame would
// fail here.
TEST_F(GameEventTest, ImmediateListenersAnswerInsideInvokeInEnableOrder) {
    Listen("A");
    GameEventListener& b = Listen("B");
    Listen("C");
    channel->Invoke();
    EXPECT_THAT(answers, ElementsAre("A", "B", "C"));

    b.SetEnabled(false);
    b.SetEnabled(true);
    answers.clear();
    channel->Invoke();
    EXPECT_THAT(answers, ElementsAre("A", "C", "B")) << "re-enabling moves a listener to the end";
}

// 0.5 s is 30 frames: 29 leave the response waiting, 100 frames at time scale zero add nothing,
// and one more completes the wait.
TEST_F(GameEventTest, DelayedResponseWaitsGameTimeAndFreezesWithTimeScaleZero) {
    Listen("late", 0.5f);
    channel->Invoke();
    EXPECT_TRUE(answers.empty());
    StepFrames(29);
    EXPECT_TRUE(answers.empty());
    world->GetTime().SetTimeScale(0.0f);
    StepFrames(100);
    EXPECT_TRUE(answers.empty());
    world->GetTime().SetTimeScale(1.0f);
    StepFrames(1);
    EXPECT_THAT(answers, ElementsAre("late"));
}

// 0.2 s is 12 frames. The raises come at frames 0 and 6, so their responses fall due at 12 and 18,
// and the checks stand at those two frames.
TEST_F(GameEventTest, TwoRaisesGiveTwoDelayedResponses) {
    Listen("late", 0.2f);
    channel->Invoke();
    StepFrames(6);
    channel->Invoke();
    StepFrames(6);
    EXPECT_EQ(answers.size(), 1u);
    StepFrames(6);
    EXPECT_EQ(answers.size(), 2u);
}

// The 0.1 s delay would end after 6 frames, so 20 frames show that deactivating drops the response
// for good and activating again doesn't revive it.
TEST_F(GameEventTest, DeactivatedListenerNeverRunsItsPendingResponse) {
    GameEventListener& listener = Listen("late", 0.1f);
    channel->Invoke();
    listener.GetSceneObject().SetActive(false);
    listener.GetSceneObject().SetActive(true);
    StepFrames(20);
    EXPECT_TRUE(answers.empty());
}

TEST_F(GameEventTest, RaiseWalksASnapshotOfItsListeners) {
    GameEventListener& a = Listen("A");
    GameEventListener& b = Listen("B");
    engine::Ref<GameEventListener> added;
    a.GetComponent<Answerer>()->onAnswer = [&] {
        b.SetEnabled(false);
        // A answers in the second raise as well; the check keeps it from creating another D.
        if (!added) {
            added = &Listen("D");
        }
    };
    channel->Invoke();
    EXPECT_THAT(answers, ElementsAre("A", "B"))
        << "B was disabled during the raise and D enabled: neither changes it";
    answers.clear();
    channel->Invoke();
    EXPECT_THAT(answers, ElementsAre("A", "D"));
}

TEST_F(GameEventTest, CallbackListAddsTwiceAndRemovesTheLatestEqualEntry) {
    // The unary plus turns each lambda into a plain function pointer, a value that can be compared
    // when an entry is to be removed.
    const auto callback = GameEvent::Callback::Function(+[] { answers.push_back("free"); });
    const auto never = GameEvent::Callback::Function(+[] { answers.push_back("never"); });
    channel->RemoveListener(never);
    EXPECT_EQ(channel->CallbackCount(), 1u) << "only the do-nothing entry";
    channel->AddListener(callback);
    channel->AddListener(callback);
    channel->Invoke();
    EXPECT_THAT(answers, ElementsAre("free", "free"));
    channel->RemoveListener(callback);
    answers.clear();
    channel->Invoke();
    EXPECT_THAT(answers, ElementsAre("free"));
}

TEST_F(GameEventTest, ListenerWithoutChannelNeverAnswersAndDestroyedListenersLeave) {
    GameEventListener& listener = Listen("gone");
    GameEventListener& silent = world->CreateObject("silent").AddComponent<GameEventListener>();
    silent.OnEventRaised(); // an empty response list does nothing
    world->Destroy(listener.GetSceneObject());
    // The count is read after a frame, by when the destroyed listener has left the channel and
    // only the do-nothing entry remains.
    StepFrames(1);
    EXPECT_EQ(channel->CallbackCount(), 1u);
    channel->Invoke();
    EXPECT_TRUE(answers.empty());
}

// A typed channel whose values can be told apart.
class NumberEvent : public BaseGameEvent<int> {};
class NumberResponse : public engine::ResponseListOf<int> {};
class NumberListener : public BaseGameEventListener<int, NumberEvent, NumberResponse> {};

// The typed counterpart of Listen. The caller names the listener class and the channel class is
// deduced; the method must be registered in Answerer::Describe and take the channel's value.
// Answers begin with "typed", the object's name.
template <typename Listener, typename Channel>
Listener& ListenTyped(engine::World& world, std::shared_ptr<Channel> channel, const char* method,
                      float delay) {
    engine::SceneObject& object = world.CreateObject("typed");
    engine::World::ConstructionScope scope(world);
    Answerer& answerer = object.AddComponent<Answerer>();
    Listener& listener = object.AddComponent<Listener>();
    listener.SetEvent(channel);
    listener.SetDelay(delay);
    listener.Response.MutableEntries().push_back(
        {&answerer, nullptr, engine::TypeRegistry::Global().Of(answerer)->FindMethod(method), {}});
    return listener;
}

// 0.1 s is 6 frames. 7 is raised at frame 0 and 9 at frame 3, so they fall due at 6 and 9; the
// checks at frames 7 and 10 each come one frame later. A listener that kept only the latest value
// would answer 9 twice.
TEST_F(GameEventTest, TypedListenerPassesTheValueOfItsOwnRaiseAfterADelay) {
    auto numbers = std::make_shared<NumberEvent>();
    ListenTyped<NumberListener>(*world, numbers, "AnswerNumber", 0.1f);
    numbers->Invoke(7);
    StepFrames(3);
    numbers->Invoke(9);
    StepFrames(4);
    EXPECT_THAT(answers, ElementsAre("typed 7"));
    StepFrames(3);
    EXPECT_THAT(answers, ElementsAre("typed 7", "typed 9"));
}

TEST_F(GameEventTest, BoostChannelReachesItsListenersAtOnce) {
    auto boost = std::make_shared<BoostActiveGameEvent>();
    ListenTyped<BoostActiveGameEventListener>(*world, boost, "AnswerBoost", 0.0f);
    boost->Invoke(BoostActiveData{});
    EXPECT_THAT(answers, ElementsAre("typed boost"));
}

} // namespace
