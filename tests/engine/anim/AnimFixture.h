#pragma once

#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetsModule.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiModule.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/WorldFixture.h"

#include <fstream>
#include <string>
#include <vector>

namespace anim_test {

// Notes the clip events it receives, in order.
class EventProbe : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<EventProbe, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<EventProbe>& type) {
        type.Method("Middle", &EventProbe::Middle);
        type.Method("Finished", &EventProbe::Finished);
    }
    void Middle() { calls.push_back("Middle"); }
    void Finished() { calls.push_back("Finished"); }
    std::vector<std::string> calls;
};

// A headless world with a rig "Rig" > "Body" > "Arm" and assets written into
// a fresh folder; the animator goes on "Rig" with an EventProbe beside it.
class AnimTest : public testing_support::WorldFixture {
protected:
    static constexpr float frame = 0.1f;

    AnimTest()
        : WorldFixture(
              engine::ModuleTable{engine::AssetsModule(), engine::UiModule(), engine::AnimModule()}) {
        engine::RegisterType<EventProbe>("EventProbe");
        rig = &world->CreateObject("Rig");
        body = &world->CreateObject("Body", &rig->GetTransform());
        arm = &world->CreateObject("Arm", &body->GetTransform());
        probe = &rig->AddComponent<EventProbe>();
    }

    void Write(const std::string& name, const std::string& json) { std::ofstream(folder / name) << json; }
    // Writes the files, loads `controllerFile` and puts it on a new animator on the rig.
    engine::Animator& AnimatorWith(const std::string& controllerFile) {
        auto controller = database.Load<engine::AnimatorController>(controllerFile);
        auto& animator = rig->AddComponent<engine::Animator>();
        animator.SetController(controller);
        return animator;
    }
    // A clip moving `path` along x through [time, x] keys.
    static std::string MoveClip(const std::string& path, const std::string& keys, bool loop = false,
                                const std::string& extra = "") {
        return R"({"type": "AnimationClip", "loop": )" + std::string(loop ? "true" : "false") +
               R"(, "curves": [{"path": ")" + path + R"(", "property": "LocalPosition", "keys": )" + keys +
               "}]" + extra + "}";
    }
    float BodyX() const { return body->GetTransform().LocalPosition().x; }
    void Run(float seconds) { StepFrames(static_cast<int>(seconds / frame + 0.5f), frame); }

    engine::SceneObject* rig = nullptr;
    engine::SceneObject* body = nullptr;
    engine::SceneObject* arm = nullptr;
    EventProbe* probe = nullptr;
    testing_support::TemporaryDirectory folder;
    engine::AssetDatabase database{folder.Path()};
};

} // namespace anim_test
