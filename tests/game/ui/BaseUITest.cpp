/*
 * Checks the order in which a UI panel announces its state changes, then the mapping of a safe
 * area to anchors. ProbePanel overrides the hooks and fills the response lists and the callback of
 * BaseUI, so each notification ends in Record, which notes the panel's condition at that moment.
 * The fixture attaches it to a hidden object. Most panel tests call the state methods directly
 * without running a frame, which leaves the animator out of the sequence. The clip test steps the
 * world instead and lets the animation finish each transition.
 */
#include "game/ui/BaseUI.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/GameModules.h"
#include "game/ui/SafeAreaHelper.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// A panel that writes what it sees into a journal: its hooks, the calls of
// its response lists (through Note) and its state callback.
class ProbePanel : public BaseUI {
public:
    using Reflected = engine::ReflectedClass<ProbePanel, BaseUI>;
    // Makes Note reachable by name. Wire looks it up through the type registry, so renaming it
    // here breaks that lookup.
    static void Describe(engine::TypeBuilder<ProbePanel>& type) { type.Method("Note", &ProbePanel::Note); }

    // Fills the four response lists with one entry each, aimed at Note with the list's own name as
    // argument, so a call from OnShown is journalled as "list OnShown". It also takes over
    // OnStateChanged. Call it once per panel, since a second call would append the entries again
    // and double the list lines.
    void Wire(engine::RectTransform* panel, engine::Animator* animator) {
        _parentPanel = panel;
        _animator = animator;
        for (auto [list, name] : {std::pair{&_hook.OnShowing, "OnShowing"},
                                  {&_hook.OnShown, "OnShown"},
                                  {&_hook.OnHiding, "OnHiding"},
                                  {&_hook.OnHidden, "OnHidden"}}) {
            // The lookup uses the registered name, so RegisterType must have run with exactly this
            // string before Wire is called.
            const engine::TypeInfo* type = engine::TypeRegistry::Global().Find("ProbePanel");
            list->MutableEntries().push_back(engine::ResponseEntry{
                engine::Ref<engine::Component>(this), {}, type->FindMethod("Note"), std::string(name)});
        }
        OnStateChanged = [this](UIState state) { Record(std::string("changed ") + UIStateName(state)); };
    }
    void Note(std::string list) { Record("list " + list); }

    std::vector<std::string> journal;
    // Must be set before the first notification, because Record reads it every time. The fixture
    // assigns it before calling Wire.
    engine::LogCapture* log = nullptr;

protected:
    void OnShowing() override { Record("hook OnShowing"); }
    void OnShown() override { Record("hook OnShown"); }
    void OnHiding() override { Record("hook OnHiding"); }
    void OnHidden() override { Record("hook OnHidden"); }

private:
    // Each entry also says whether the panel is active, whether the show
    // trigger is set and how many state lines the log holds so far.
    void Record(const std::string& what) {
        // These values are read at the moment of the call, which is how the journal shows what had
        // already happened. "changed Showing inactive log0" means that the callback ran before the
        // activation and before the log line was written.
        const bool active = _parentPanel->GetSceneObject().ActiveSelf();
        // Looks at the show trigger alone, so an entry made during Hide says "triggered" only if
        // an earlier Show left that trigger set.
        const bool trigger = _animator && _animator->GetBool(param_Showing);
        const int lines = static_cast<int>(log->Lines().size());
        journal.push_back(what + (active ? " active" : " inactive") + (trigger ? " triggered" : "") + " log" +
                          std::to_string(lines));
    }
};

// A panel "WinPanel" (rectangle, image, animator with the shipped panel
// controller, ProbePanel on the same object), hidden at first.
class BaseUITest : public testing_support::WorldFixture {
protected:
    // The type is registered before Wire needs it, and the log is handed over before anything can
    // be recorded. The object is deactivated last and the log emptied after that, so each test
    // starts with an inactive panel and a line count of zero.
    BaseUITest() : WorldFixture(GameModules()) {
        engine::RegisterType<ProbePanel>("ProbePanel");
        object = &world->CreateObject("WinPanel");
        rect = &object->ReplaceTransform<engine::RectTransform>();
        image = &object->AddComponent<engine::Image>();
        animator = &object->AddComponent<engine::Animator>();
        animator->SetController(
            database.Load<engine::AnimatorController>("anim/panel/Panel.controller.json"));
        panel = &object->AddComponent<ProbePanel>();
        panel->log = &log;
        panel->Wire(rect, animator);
        object->SetActive(false);
        log.Clear();
    }

    engine::AssetDatabase database{LODESTONE_ASSETS_DIR};
    engine::SceneObject* object = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
    engine::Animator* animator = nullptr;
    ProbePanel* panel = nullptr;
};

// The suffixes carry the proof: log0 becomes log1 between callback and list, and "inactive"
// becomes "active triggered" between list and hook.
TEST_F(BaseUITest, ShowNotifiesInOrderBeforeTheAnimatorAndTheHook) {
    EXPECT_EQ(panel->CurrentState(), UIState::Default);
    panel->Show();
    EXPECT_EQ(log.Count("WinPanel Showing"), 1);
    // Callback, then the log line, then the list (all before the panel is
    // activated and the trigger set), then the derived hook.
    EXPECT_THAT(panel->journal, ElementsAre("changed Showing inactive log0", "list OnShowing inactive log1",
                                            "hook OnShowing active triggered log1"));
    EXPECT_EQ(panel->CurrentState(), UIState::Showing);
}

// Repeating a state skips the callback, the log line and the list, but Show still sets its trigger
// and both methods still call their hook.
TEST_F(BaseUITest, ARepeatedStateNotifiesNothingButTriggersAndHooksAgain) {
    panel->Show();
    // Clears the trigger left by the first Show, so that finding it set below can only come from
    // the second one.
    animator->ResetTrigger(panel->param_Showing);
    panel->journal.clear();
    panel->Show();
    EXPECT_EQ(log.Count("WinPanel Showing"), 1);
    EXPECT_TRUE(animator->GetBool(panel->param_Showing));
    EXPECT_THAT(panel->journal, ElementsAre("hook OnShowing active triggered log1"));

    // No frame has run since Show, so the trigger is still pending and these entries still say
    // "triggered". The first call adds the log line that turns log1 into log2, and the second adds
    // just its hook.
    panel->SetShown();
    panel->SetShown();
    EXPECT_THAT(panel->journal,
                ElementsAre("hook OnShowing active triggered log1", "changed Shown active triggered log1",
                            "list OnShown active triggered log2", "hook OnShown active triggered log2",
                            "hook OnShown active triggered log2"));
}

TEST_F(BaseUITest, HidingKeepsThePanelUntilSetHidden) {
    // Reaches Shown without a Show, so the show trigger is never set and none of the entries below
    // say "triggered".
    panel->SetShown();
    panel->journal.clear();
    log.Clear();
    panel->Hide();
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(panel->CurrentState(), UIState::Hiding);
    EXPECT_TRUE(animator->GetBool(panel->param_Hiding));
    // Called by hand because no frame runs here. Deactivation falls between the list and the hook:
    // the OnHidden list still records "active", the hook already "inactive".
    panel->SetHidden();
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(panel->CurrentState(), UIState::Hidden);
    // The lists of SetHidden still see the panel active.
    EXPECT_THAT(panel->journal, ElementsAre("changed Hiding active log0", "list OnHiding active log1",
                                            "hook OnHiding active log1", "changed Hidden active log1",
                                            "list OnHidden active log2", "hook OnHidden inactive log2"));
    EXPECT_EQ(log.Count("WinPanel Hidden"), 1);
    // No transition is refused: Show during Hiding turns the panel round.
    panel->Hide();
    panel->Show();
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(panel->CurrentState(), UIState::Showing);
}

// Nothing here calls SetShown or SetHidden, so reaching Shown and Hidden depends on the animator
// playing the controller's clips while the world steps.
TEST_F(BaseUITest, TheShippedClipsEndInSetShownAndSetHidden) {
    std::vector<UIState> states;
    // Replaces the callback installed by Wire, so state changes go to this list and no longer to
    // the journal as "changed" entries.
    panel->OnStateChanged = [&](UIState state) { states.push_back(state); };
    panel->Show();
    // After 0.1 s the show clip is still under way and the image is partly faded. After 0.6 s in
    // total it must have ended at full alpha and scale.
    world->StepSeconds(0.1f);
    EXPECT_EQ(panel->CurrentState(), UIState::Showing);
    EXPECT_LT(image->Alpha(), 1.0f);
    world->StepSeconds(0.5f);
    EXPECT_EQ(panel->CurrentState(), UIState::Shown);
    EXPECT_FLOAT_EQ(image->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 1.0f);
    panel->Hide();
    world->StepSeconds(0.6f);
    EXPECT_EQ(panel->CurrentState(), UIState::Hidden);
    EXPECT_FALSE(object->ActiveSelf());
    // A second round shows that the panel can be reopened after its object was deactivated, with
    // the clip again ending in Shown.
    panel->Show();
    world->StepSeconds(0.6f);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_THAT(states, ElementsAre(UIState::Showing, UIState::Shown, UIState::Hiding, UIState::Hidden,
                                    UIState::Showing, UIState::Shown));
    EXPECT_EQ(log.Count("WinPanel Shown"), 2);
}

class SafeAreaHelperTest : public testing_support::WorldFixture {
protected:
    SafeAreaHelperTest() : WorldFixture(GameModules()) {}
};

TEST_F(SafeAreaHelperTest, AnchorsFollowTheSafeAreaAsFractionsOfTheScreen) {
    engine::Screen::Of(*world).SetSize(1080, 2340);
    engine::Screen::Of(*world).SetSafeArea({0.0f, 102.0f, 1080.0f, 2136.0f});
    engine::SceneObject& object = world->CreateObject("Safe");
    auto& rect = object.ReplaceTransform<engine::RectTransform>();
    auto& helper = object.AddComponent<SafeAreaHelper>();
    // Runs a frame with the component active to show that the anchors keep their centred value
    // until ApplySafeArea is called.
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(rect.AnchorMin(), engine::Vector2(0.5f, 0.5f)) << "it does not apply the area by itself";
    helper.ApplySafeArea();
    EXPECT_NEAR(rect.AnchorMin().x, 0.0f, 1e-6f);
    EXPECT_NEAR(rect.AnchorMin().y, 0.0436f, 5e-5f);
    EXPECT_NEAR(rect.AnchorMax().x, 1.0f, 1e-6f);
    EXPECT_NEAR(rect.AnchorMax().y, 0.9564f, 5e-5f);
}

} // namespace
