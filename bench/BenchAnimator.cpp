/*
 * Measures what the animator costs over the bare arithmetic. Both benchmarks build the same Crowd
 * of characters fading between walking and running; one advances it through AnimationSystem, the
 * other samples and blends the curves in a hand-written loop. Building the crowd stays outside the
 * timed loops, and both report characters as items, so their rates compare directly.
 */
#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetsModule.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiModule.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float frameSeconds = 1.0f / 60.0f;
// Each character fades from one clip to the other over this long, then back.
constexpr float fadeSeconds = 1.0f;
// Character i plays both clips at 1 + i times this rate: no two characters
// stand at the same time of a clip, so none shares another's sampled poses.
constexpr float speedStep = 1e-3f;

// N characters built from parts (15 bones each), with the shipped walk and
// run clips, which key a rotation for every bone.
struct Crowd {
    explicit Crowd(int count) {
        // Keeps the engine's log lines out of the benchmark's printed table.
        engine::Log::SetConsoleEnabled(false);
        walk = database.Load<engine::AnimationClip>("anim/character/Walk.json");
        run = database.Load<engine::AnimationClip>("anim/character/Run.json");
        for (int i = 0; i < count; ++i) {
            characters.push_back(MakeCharacter());
        }
    }

    engine::SceneObject* MakeCharacter() {
        engine::SceneObject& root = world.CreateObject("Character");
        engine::SceneObject& armature = world.CreateObject("Armature", &root.GetTransform());
        // Parents come before their children, because byName.at throws for a parent that has not
        // been made yet. Names and nesting have to match the clips' curve paths, which
        // BM_BareClipSampling looks up under each character.
        const std::pair<const char*, const char*> bones[] = {
            {"Hips", "Armature"},
            {"Spine", "Hips"},
            {"Chest", "Spine"},
            {"Neck", "Chest"},
            {"Head", "Neck"},
            {"UpperArm.L", "Chest"},
            {"LowerArm.L", "UpperArm.L"},
            {"Hand.L", "LowerArm.L"},
            {"UpperArm.R", "Chest"},
            {"LowerArm.R", "UpperArm.R"},
            {"Hand.R", "LowerArm.R"},
            {"UpperLeg.L", "Hips"},
            {"LowerLeg.L", "UpperLeg.L"},
            {"UpperLeg.R", "Hips"},
            {"LowerLeg.R", "UpperLeg.R"},
        };
        std::map<std::string, engine::Transform*> byName{{"Armature", &armature.GetTransform()}};
        for (auto [bone, parent] : bones) {
            byName[bone] = &world.CreateObject(bone, byName.at(parent)).GetTransform();
        }
        return &root;
    }

    // Walk and Run, each fading into the other as soon as it is entered.
    std::shared_ptr<engine::AnimatorController> CrossFadingController(float speed) const {
        auto controller = std::make_shared<engine::AnimatorController>();
        engine::AnimatorLayer layer;
        layer.name = "Base Layer";
        for (auto [name, clip, other] : {std::tuple{"Walk", walk, "Run"}, {"Run", run, "Walk"}}) {
            engine::AnimatorState state;
            state.name = name;
            state.clip = clip;
            state.speed = speed;
            engine::AnimatorTransition transition;
            transition.to = other;
            // An exit time of 0 with no other condition makes the transition due on entry, so a
            // character is in a fade practically all the time, the costly case with two clips to
            // sample.
            transition.hasExitTime = true;
            transition.exitTime = 0.0f;
            transition.duration = fadeSeconds;
            state.transitions.push_back(transition);
            layer.states.push_back(state);
        }
        controller->layers.push_back(layer);
        // Transitions name their target as text, and Walk refers to Run before Run's state exists,
        // so linking waits until the layer is complete.
        controller->Link(engine::ReadContext{.file = "bench"});
        return controller;
    }

    // Declared first and so destroyed last: `characters` holds plain pointers to objects created
    // in this world.
    engine::World world{
        engine::ModuleTable{engine::AssetsModule(), engine::UiModule(), engine::AnimModule()}};
    engine::AssetDatabase database{LODESTONE_ASSETS_DIR};
    std::shared_ptr<engine::AnimationClip> walk;
    std::shared_ptr<engine::AnimationClip> run;
    std::vector<engine::SceneObject*> characters;
};

// One animation step of N characters through their animators.
void BM_AnimatorStep(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (std::size_t i = 0; i < crowd.characters.size(); ++i) {
        auto& animator = crowd.characters[i]->AddComponent<engine::Animator>();
        // The speed is stored in the controller's states, so each character needs a controller of
        // its own. Of 100 characters, number 50 plays at 1.05 times the normal rate and starts
        // Walk at 0.5.
        animator.SetController(crowd.CrossFadingController(1.0f + speedStep * static_cast<float>(i)));
        animator.Play("Walk", 0, static_cast<float>(i) / static_cast<float>(crowd.characters.size()));
    }
    engine::AnimationSystem& system = engine::AnimationSystem::Of(crowd.world);
    // One step ahead of the timed loop keeps the work of a first step out of the result.
    system.Advance(frameSeconds);
    for (auto _ : state) {
        system.Advance(frameSeconds);
    }
    // Counts characters rather than steps: with 100 characters, each iteration adds 100 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorStep)->Arg(100);

// The same work by hand: both clips' curves sampled for every bone, the two
// rotations blended by the fade's weight and written into the same bones.
void BM_BareClipSampling(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    // `from` is the walk curve and `to` the run curve for good; the timed loop swaps their roles
    // through walkToRun instead of rewriting the pointers.
    struct Bone {
        engine::Transform* transform;
        const engine::AnimationCurve* from;
        const engine::AnimationCurve* to;
    };
    struct Character {
        std::vector<Bone> bones;
        float fromSeconds = 0.0f;
        float toSeconds = 0.0f;
        float fadeElapsed = 0.0f;
        float speed = 1.0f;
        bool walkToRun = true;
    };
    std::vector<Character> characters;
    for (std::size_t i = 0; i < crowd.characters.size(); ++i) {
        Character character;
        // Spreads the starting times over the walk clip: number 50 begins halfway through. The 100
        // matches the registered Arg, so the two have to change together.
        character.fromSeconds = crowd.walk->Length() * static_cast<float>(i) / 100.0f;
        character.speed = 1.0f + speedStep * static_cast<float>(i);
        for (const engine::AnimationCurve& curve : crowd.walk->Curves()) {
            // Relies on the run clip having a curve for every path the walk clip keys, as the
            // result is dereferenced without a test for the end.
            const auto other =
                std::ranges::find(crowd.run->Curves(), curve.path, &engine::AnimationCurve::path);
            character.bones.push_back(
                {crowd.characters[i]->GetTransform().Find(curve.path), &curve, &*other});
        }
        characters.push_back(std::move(character));
    }
    for (auto _ : state) {
        for (Character& character : characters) {
            const engine::AnimationClip& from = character.walkToRun ? *crowd.walk : *crowd.run;
            const engine::AnimationClip& to = character.walkToRun ? *crowd.run : *crowd.walk;
            character.fromSeconds += frameSeconds * character.speed;
            character.toSeconds += frameSeconds * character.speed;
            character.fadeElapsed += frameSeconds;
            // The fade runs on plain time, not on the character's own speed: after 30 frames
            // fadeElapsed is about 0.5 and the pose is halfway between the clips for everyone.
            const float weight = character.fadeElapsed / fadeSeconds;
            const float fromTime = from.LocalTime(character.fromSeconds);
            const float toTime = to.LocalTime(character.toSeconds);
            for (const Bone& bone : character.bones) {
                const engine::AnimationCurve& a = character.walkToRun ? *bone.from : *bone.to;
                const engine::AnimationCurve& b = character.walkToRun ? *bone.to : *bone.from;
                engine::Quaternion qa = engine::Math::FromEuler(engine::Vector3(a.Sample(fromTime)));
                engine::Quaternion qb = engine::Math::FromEuler(engine::Vector3(b.Sample(toTime)));
                // A quaternion and its negative are the same rotation. A negative dot product
                // means the two lie on opposite halves of the sphere, and blending them as they
                // are would turn the bone the long way round.
                if (glm::dot(qa, qb) < 0.0f) {
                    qb = -qb;
                }
                // A straight blend of two unit quaternions comes out shorter than 1. For rotations
                // 90 degrees apart it has a length of about 0.92 at weight 0.5, so it is
                // normalised before it is used as a rotation.
                bone.transform->SetLocalRotation(glm::normalize(qa + (qb - qa) * weight));
            }
            // The clip that has just faded in carries on from the time it reached, so the pose
            // does not jump, and the other clip starts again from 0 as the next target.
            if (character.fadeElapsed >= fadeSeconds) {
                character.fromSeconds = character.toSeconds;
                character.toSeconds = 0.0f;
                character.fadeElapsed = 0.0f;
                character.walkToRun = !character.walkToRun;
            }
        }
        // Makes the compiler treat the bones' memory as read here, so it cannot drop the rotation
        // writes as unused.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Uses the same count as BM_AnimatorStep, so the two results can be set side by side.
BENCHMARK(BM_BareClipSampling)->Arg(100);

} // namespace
