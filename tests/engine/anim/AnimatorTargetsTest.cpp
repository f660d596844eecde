/*
 * Checks what clips can write to, and what happens when a target is missing, destroyed or switched
 * off while playing. Tests write clip and controller JSON into the fixture's folder, attach an
 * animator, step the world in 0.1 s frames and compare the result with values worked out from the
 * keys. The files have to be written before AnimatorWith, which loads the controller at once. The
 * last test instead loads a template that carries its own animator and instantiates it twice.
 */
#include "engine/core/TypeBuilder.h"
#include "tests/engine/anim/AnimFixture.h"

#include "engine/assets/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace anim_test {
namespace {

class AnimatorTargetsTest : public AnimTest {};

// Hidden panels switch themselves off from their clip's last event.
class Closer : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<Closer, engine::Behaviour>;
    // Clip events name their method as text, so Close must be registered under the name the JSON
    // uses.
    static void Describe(engine::TypeBuilder<Closer>& type) { type.Method("Close", &Closer::Close); }
    void Close() { GetSceneObject().SetActive(false); }
};

TEST_F(AnimatorTargetsTest, ClipsDriveRectanglesGraphicsAndTheActiveFlag) {
    engine::SceneObject& panel = world->CreateObject("Panel", &rig->GetTransform());
    auto& rect = panel.ReplaceTransform<engine::RectTransform>();
    auto& image = panel.AddComponent<engine::Image>();
    engine::SceneObject& badge = world->CreateObject("Badge", &panel.GetTransform());
    Write("Pop.json", R"({"type": "AnimationClip", "curves": [
        {"path": "Panel", "property": "AnchoredPosition", "keys": [[0, 0, 0], [1, 100, -50]]},
        {"path": "Panel", "property": "SizeDelta", "keys": [[0, 10, 10], [1, 30, 50]]},
        {"path": "Panel", "property": "LocalScale", "keys": [[0, 0, 0, 1], [1, 1, 1, 1]]},
        {"path": "Panel", "property": "Color", "keys": [[0, 1, 0, 0, 1], [1, 0, 0, 1, 1]]},
        {"path": "Panel", "property": "Alpha", "keys": [[0, 0], [1, 1]]},
        {"path": "Panel/Badge", "property": "Active", "keys": [[0, 0], [0.7, 1]]}]})");
    Write("Pop.controller.json", R"({"type": "AnimatorController", "layers": [{"name": "Base Layer",
        "states": [{"name": "Pop", "clip": "Pop.json"}]}]})");
    AnimatorWith("Pop.controller.json");
    Run(0.5f);
    // Halfway between the keys: 0 to 100 gives 50, 0 to -50 gives -25, and the height going from
    // 10 to 50 gives 30.
    EXPECT_NEAR(rect.AnchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().y, -25.0f, 1e-3f);
    EXPECT_NEAR(rect.SizeDelta().y, 30.0f, 1e-3f);
    EXPECT_NEAR(rect.LocalScale().x, 0.5f, 1e-4f);
    // The alpha curve writes after the colour curve: a fade on top of a tint.
    EXPECT_NEAR(image.GetColor().r, 0.5f, 1e-4f);
    EXPECT_NEAR(image.GetColor().b, 0.5f, 1e-4f);
    // The colour curve holds alpha at 1 throughout, so 0.5 can only come from the alpha curve.
    EXPECT_NEAR(image.Alpha(), 0.5f, 1e-4f);
    // The active flag is not blended: the key at 0 s holds until the one at 0.7 s, which the next
    // run passes at 0.8 s.
    EXPECT_FALSE(badge.ActiveSelf());
    Run(0.3f);
    EXPECT_TRUE(badge.ActiveSelf());
}

TEST_F(AnimatorTargetsTest, MissingAndDestroyedTargetsAreLeftOutWhileTheRestPlays) {
    // Two of the four curves have nothing to drive: the rig has no Tail, and Body carries no
    // graphic for Alpha.
    Write("Reach.json", R"({"type": "AnimationClip", "curves": [
        {"path": "Body", "property": "LocalPosition", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]]},
        {"path": "Body/Arm", "property": "LocalScale", "keys": [[0, 1, 1, 1], [1, 3, 3, 3]]},
        {"path": "Body/Tail", "property": "LocalPosition", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]]},
        {"path": "Body", "property": "Alpha", "keys": [[0, 0], [1, 1]]}]})");
    Write("Reach.controller.json", R"({"type": "AnimatorController", "layers": [{"name": "Base Layer",
        "states": [{"name": "Reach", "clip": "Reach.json"}]}]})");
    AnimatorWith("Reach.controller.json");
    Run(0.5f);
    // Five frames have played by now, so a count of 1 means each problem is reported once and not
    // on every frame.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "\"Body/Tail\", which is not below it"), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "\"Body\", which has no interface graphic"), 1);
    EXPECT_NEAR(arm->GetTransform().LocalScale().x, 2.0f, 1e-4f);
    // Arm is already being animated when it goes. Body's curve in the same clip must carry on,
    // reaching 0.8 at 0.8 s.
    world->Destroy(*arm);
    Run(0.3f);
    EXPECT_NEAR(BodyX(), 0.8f, 1e-4f);
}

TEST_F(AnimatorTargetsTest, AnOverLayerBlendsWhatItsClipDrivesAndLeavesTheRestToTheLayerBelow) {
    // Both keys of each curve are equal, so the pose does not depend on the time and the angles
    // show the layer weights alone.
    Write("Stand.json", R"({"type": "AnimationClip", "loop": true, "curves": [
        {"path": "Body", "property": "LocalRotation", "keys": [[0, 0, 40, 0], [1, 0, 40, 0]]},
        {"path": "Body/Arm", "property": "LocalRotation", "keys": [[0, 0, 0, 30], [1, 0, 0, 30]]}]})");
    Write("Wave.json", R"({"type": "AnimationClip", "loop": true, "curves": [
        {"path": "Body/Arm", "property": "LocalRotation", "keys": [[0, 0, 0, 90], [1, 0, 0, 90]]}]})");
    struct Case {
        const char* overState;
        float armDegrees; // half way from the base's 30 to the over layer's 90 when it plays
    };
    // Free has no clip, so the upper layer drives nothing and the arm keeps 30. Wave at weight 0.5
    // gives 30 + 0.5 * (90 - 30) = 60.
    for (const Case& c : {Case{"Free", 30.0f}, Case{"Wave", 60.0f}}) {
        SCOPED_TRACE(c.overState);
        // A file name for each case keeps the second pass from getting the first one's controller.
        const std::string controller = std::string("Over") + c.overState + ".controller.json";
        Write(controller, R"({"type": "AnimatorController", "layers": [
            {"name": "Base Layer", "states": [{"name": "Stand", "clip": "Stand.json"}]},
            {"name": "Upper Body", "weight": 0.5, "defaultState": ")" +
                              std::string(c.overState) + R"(", "states": [
                {"name": "Free"}, {"name": "Wave", "clip": "Wave.json"}]}]})");
        engine::Animator& animator = AnimatorWith(controller);
        Run(0.3f);
        EXPECT_NEAR(arm->GetTransform().LocalEulerAngles().z, c.armDegrees, 1e-3f);
        // Neither upper state drives Body, so the base layer's 40 must come through at full
        // strength in both cases.
        EXPECT_NEAR(body->GetTransform().LocalEulerAngles().y, 40.0f, 1e-3f);
        // The rig is shared by both passes; a leftover animator would go on writing to the same
        // arm.
        world->Destroy(animator);
    }
}

TEST_F(AnimatorTargetsTest, AnEventMayDeactivateTheAnimatorsOwnObject) {
    engine::RegisterType<Closer>("AnimCloser");
    rig->AddComponent<Closer>();
    Write("Hide.json", MoveClip("Body", "[[0, 0, 0, 0], [0.2, 1, 0, 0]]", false,
                                R"(, "events": [{"time": 0.2, "method": "Close"}])"));
    Write("Hide.controller.json", R"({"type": "AnimatorController", "layers": [{"name": "Base Layer",
        "states": [{"name": "Hide", "clip": "Hide.json"}]}]})");
    AnimatorWith("Hide.controller.json");
    Run(0.5f);
    EXPECT_FALSE(rig->ActiveSelf());
    // The event comes at the clip's last key and switches the rig off in that very step, yet the
    // final pose must still have been written.
    EXPECT_FLOAT_EQ(BodyX(), 1.0f);
    // An animator on an inactive object is no longer counted by the system.
    EXPECT_EQ(engine::AnimationSystem::Of(*world).Count(), 0);
}

TEST_F(AnimatorTargetsTest, TemplateCopiesEachPlayTheirOwnControllerState) {
    Write("Slide.json", MoveClip("Body", "[[0, 0, 0, 0], [1, 1, 0, 0]]", true));
    Write("Slide.controller.json", R"({"type": "AnimatorController", "layers": [{"name": "Base Layer",
        "states": [{"name": "Slide", "clip": "Slide.json"}]}]})");
    Write("Slider.json", R"({"type": "Template", "root": {"name": "Slider",
        "components": [{"type": "Animator", "controller": "Slide.controller.json"}],
        "children": [{"name": "Body"}]}})");
    const auto slider = database.Load<engine::Template>("Slider.json");
    engine::SceneObject& first = engine::Instantiate(*world, *slider);
    // Gives the first copy a lead of 0.5 s. If the copies shared their playback state, the two
    // positions below could not be 0.7 and 0.2.
    Run(0.5f);
    engine::SceneObject& second = engine::Instantiate(*world, *slider);
    Run(0.2f);
    EXPECT_NEAR(first.GetTransform().Find("Body")->LocalPosition().x, 0.7f, 1e-4f);
    EXPECT_NEAR(second.GetTransform().Find("Body")->LocalPosition().x, 0.2f, 1e-4f);
}

} // namespace
} // namespace anim_test
