/*
 * Builds the small world that the gameplay tests run in, without any level files. The constructor
 * sets up global state and shared assets, and the builders then create objects in code and wire
 * their references by hand. MakePlayer should come before MakePack and MakeBox when they are to
 * share a level, because it sets the level pointer they use as parent. Tests then step time with
 * Frames, or call hooks directly through helpers such as Touch, and read the results through the
 * member pointers.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Template.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/cameras/VirtualCameraNoise.h"
#include "engine/core/Input.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticDevice.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/GameModules.h"
#include "game/events/GameEvent.h"
#include "game/gameplay/BoxController.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/EnemyController.h"
#include "game/gameplay/EnemyFacade.h"
#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/InteractableItem.h"
#include "game/gameplay/MagnetAreaController.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/RagdollHandler.h"
#include "game/ui/UImanager.h"
#include "tests/game/PlayStateFlags.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/WorldFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace gameplay_test {

// Fifty of these frames make one second, so a test that waits 5 s steps 250 frames.
inline constexpr float Step = 0.02f;
// The tint expected in the "_Color" of a thrown enemy's own material copy.
inline const engine::Color DeadColor{0.3f, 0.3f, 0.3f, 1.0f};

// A headless world with the gameplay types, the play state flags at their
// program-start values, a fixed random seed, recorded haptics and builders
// for the player (with its magnet area, move points, cameras and panels),
// packs of enemies and boxes. Frames are one physics step long (0.02 s), so
// a frame and a physics step line up.
class GameplayTest : public testing_support::WorldFixture {
protected:
    // Haptics::Use hands back a reference to the installed recorder, which the tests read through
    // haptics. The preferences file goes into the temporary directory, so saved values from
    // elsewhere cannot change a result. The controller and both effects are made here because the
    // builders hand them to each animator and enemy.
    GameplayTest()
        : WorldFixture(GameModules()),
          haptics(engine::Haptics::Use(std::make_unique<engine::RecordingHapticDevice>())) {
        engine::Preferences::Open(directory / "prefs.json");
        engine::Random::Seed(7);
        game_tests::ResetPlayStateFlags();
        controller = MakeController();
        deadFX = MakeEffect("DeadFX");
        destroyFX = MakeEffect("DestroyFX");
    }
    // The haptic device is set through a static call and would outlive the fixture, so the
    // recorder is taken out here. The haptics reference must not be used after this point.
    ~GameplayTest() override { engine::Haptics::UseDevice(nullptr); }

    void Frames(int count) { StepFrames(count, Step); }

    // Points a reference field (private ones included) at `object`, or at
    // its component of the field's type, the way placing a template does.
    static void Wire(engine::Component& component, const std::string& field, engine::SceneObject* object) {
        // Looking up the component's runtime type lets a field be found by name, so a private
        // member needs no friend access. A renamed field fails here at run time, not when
        // compiling.
        const engine::TypeInfo* type = engine::TypeRegistry::Global().Of(component);
        ASSERT_NE(type, nullptr);
        const engine::FieldInfo* info = type->FindField(field);
        ASSERT_NE(info, nullptr) << field;
        // Stays false when the field holds no reference slot, so naming a plain value field fails
        // the check below. With several slots, the result of the last one visited counts. The
        // ASSERT macros return from Wire alone: the caller carries on with the field unset,
        // although the test is marked as failed.
        bool assigned = false;
        info->VisitReferences(engine::Instance{.component = &component}, "",
                              [&](const std::string&, engine::ReferenceSlot& slot) {
                                  assigned = slot.Assign(object, nullptr);
                              });
        ASSERT_TRUE(assigned) << field;
    }

    // Every boolean parameter the game's animators use, and the states "Idle" and "Attack".
    static engine::AssetRef<engine::AnimatorController> MakeController() {
        auto made = std::make_shared<engine::AnimatorController>();
        // A parameter name missing here would not exist in the animators that the tests read, so a
        // new boolean in the game code has to be added to this list as well.
        for (const char* name : {"move", "fly", "dead", "shot", "take", "flight", "walk"}) {
            made->parameters.push_back({.name = name});
        }
        engine::AnimatorLayer layer;
        layer.name = "Base Layer";
        layer.states.push_back({.name = "Idle"});
        layer.states.push_back({.name = "Attack"});
        made->layers.push_back(layer);
        // Linking comes last, when the parameters, the layer and its states are in place.
        made->Link(engine::ReadContext{});
        return made;
    }

    // Makes a template of one bare object. The name is what lets a test find the spawned effect,
    // as with world->Find("DestroyFX"). The object count is written by hand and must match the
    // roots.
    static engine::AssetRef<engine::Template> MakeEffect(const std::string& name) {
        auto made = std::make_shared<engine::Template>();
        made->roots.push_back(engine::ObjectModel{.name = name});
        made->objectCount = 1;
        return made;
    }

    engine::Animator& AddAnimator(engine::SceneObject& object) {
        auto& animator = object.AddComponent<engine::Animator>();
        // The animators share one controller asset, while parameter values are read per animator,
        // so one enemy can walk while another runs.
        animator.SetController(controller);
        return animator;
    }

    // A particle system that plays only when asked.
    engine::ParticleSystem& Particles(const std::string& name, engine::Transform& parent) {
        auto& particles = Object(name, &parent).AddComponent<engine::ParticleSystem>();
        particles.main.playOnAwake = false;
        return particles;
    }

    engine::SceneObject& Object(const std::string& name, engine::Transform* parent = nullptr,
                                engine::Vector3 position = engine::Vector3{0.0f}) {
        engine::SceneObject& object = world->CreateObject(name, parent);
        // The position is in world space even when a parent is given. A child made without a
        // position therefore sits at the world origin, not at its parent, which is why callers
        // pass the parent's position plus an offset where the place matters.
        object.GetTransform().SetPosition(position);
        return object;
    }

    // The player with everything the level set-up wires to it. Move points
    // face +Z (regular) and +X (powered); the magnet area is upright.
    void MakePlayer(engine::Vector3 position = engine::Vector3{0.0f}) {
        // The scope stays open until the function returns, so the references below are set before
        // it closes. Components added here must not be expected to have started in between.
        engine::World::ConstructionScope scope(*world);
        // The level comes first because the player is parented to it and MakeMagnetArea stores it.
        // Thrown objects are expected to return to this object.
        level = &Object("Level");
        MakeJoystick();
        MakeCameras();
        engine::SceneObject& panels = Object("UI");
        ui = &panels.AddComponent<UImanager>();
        // Only its panels are used here; its win check would clear the flags under test.
        ui->SetEnabled(false);
        ui->InGamePanel = &Object("InGamePanel", &panels.GetTransform());
        lostPanel = &Object("LostPanel", &panels.GetTransform());
        lostPanel->SetActive(false);

        engine::SceneObject& body = Object("Player", &level->GetTransform(), position);
        body.SetTag("Player");
        playerCollider = &body.AddComponent<engine::BoxCollider>();
        playerBody = &body.AddComponent<engine::Rigidbody>();
        playerBody->SetUseGravity(false);
        playerAnimator = &AddAnimator(body);
        engine::SceneObject& limb = Object("Limb", &body.GetTransform());
        limb.AddComponent<engine::SphereCollider>();
        limbBody = &limb.AddComponent<engine::Rigidbody>();
        auto& ragdoll = body.AddComponent<RagdollHandler>();
        // The data is gathered once the limb has its collider and body, since the next line
        // removes the first entry and expects the limb's to remain. Adding the limb later would
        // leave it out.
        ragdoll.PrepareRagdollData();
        ragdoll.RagdollData.erase(ragdoll.RagdollData.begin()); // the body's own collider is no limb
        player = &body.AddComponent<PlayerController>();
        player->thisRigidbody = playerBody;
        player->RagdollHandler = &ragdoll;
        player->boxCollider = playerCollider;
        player->joystick = joystick;
        player->moveSpeed = 4.0f;
        player->rotateSpeed = 10;
        player->playerAnimator = playerAnimator;
        player->cameraController = cameras;
        player->uiManager = ui;
        player->lostPanel = lostPanel;
        player->pushParticle = &Particles("Push", body.GetTransform());
        player->ScreenUpEvent = std::make_shared<GameEvent>();
        // Runs late on purpose: it reads level, cameras and ui, and it looks up the Animator on
        // the body, so those have to exist already.
        MakeMagnetArea(body);
        player->MagnetArea = &magnet->GetSceneObject();
        // Raising ScreenUpEvent now ends in MagnetAreaController::Throw, the same method that the
        // magnet tests call directly. The listener is bound to the raw magnet pointer, so the
        // magnet has to exist first.
        player->ScreenUpEvent->AddListener(GameEvent::Callback::Bind<&MagnetAreaController::Throw>(magnet));
    }

    // A pack at `position` with `count` enemies standing 2 m apart along X (not touching).
    EnemyPackController& MakePack(int count, engine::Vector3 position = {0.0f, 0.0f, 20.0f}) {
        engine::World::ConstructionScope scope(*world);
        engine::SceneObject& object =
            Object("Pack", level != nullptr ? &level->GetTransform() : nullptr, position);
        auto& pack = object.AddComponent<EnemyPackController>();
        for (int i = 0; i < count; ++i) {
            // Enemies become children in the order of i, which the tests compare with the pack's
            // own list. A pack of three at x = -10 has enemies at x = -10, -8 and -6.
            MakeEnemy(object.GetTransform(),
                      position + engine::Vector3{2.0f * static_cast<float>(i), 0.0f, 0.0f});
        }
        return pack;
    }

    // Accepts any transform as the parent. Passing the level instead of a pack gives an enemy
    // whose parent has no EnemyPackController, which one test uses.
    EnemyController& MakeEnemy(engine::Transform& pack, engine::Vector3 position) {
        engine::World::ConstructionScope scope(*world);
        engine::SceneObject& enemy = Object("Enemy", &pack, position);
        enemy.SetTag("Enemy");
        engine::SceneObject& mesh = Object("Mesh", &enemy.GetTransform(), position);
        mesh.AddComponent<engine::SkinnedMeshRenderer>();
        enemy.AddComponent<engine::BoxCollider>();
        // Without gravity the enemies stay at the height where they were placed, as there is no
        // floor. Throwing turns gravity on again.
        enemy.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        enemy.AddComponent<engine::NavMeshAgent>();
        enemy.AddComponent<RagdollHandler>();
        enemy.AddComponent<InteractableItem>();
        // The trail starts disabled so that a test can see the throw enable it.
        enemy.AddComponent<engine::TrailRenderer>().SetEnabled(false);
        auto& enemyController = enemy.AddComponent<EnemyController>();
        auto& facade = enemy.AddComponent<EnemyFacade>();
        // Of the facade's references only the animator is set here. The tests read others, such as
        // NavMeshAgent and BoxCollider, without any wiring in this fixture, so the components they
        // refer to must be on the enemy.
        facade.enemyAnimator = &AddAnimator(enemy);
        enemyController.enemyFacade = &facade;
        enemyController.deadFX = deadFX;
        enemyController.destroyFX = destroyFX;
        return enemyController;
    }

    BoxController& MakeBox(engine::Vector3 position) {
        engine::World::ConstructionScope scope(*world);
        engine::SceneObject& box =
            Object("Box", level != nullptr ? &level->GetTransform() : nullptr, position);
        box.SetTag("Box");
        box.AddComponent<engine::BoxCollider>();
        // Unlike the player and the enemies, a box has no call that turns gravity off. Tests that
        // compare its velocity must read it beforehand and not assume zero.
        box.AddComponent<engine::Rigidbody>();
        return box.AddComponent<BoxController>();
    }

    // The contact hook as the physics step calls it, for `self` touching `other`.
    static void Touch(engine::Behaviour& self, engine::SceneObject& other) {
        // Only the three references are filled in; the other members of the collision keep their
        // defaults. Behaviour that depends on contact points or impact speed needs a real physics
        // contact instead.
        engine::Collision collision;
        collision.gameObject = &other;
        collision.collider = other.GetComponent<engine::Collider>();
        collision.rigidbody = other.GetComponent<engine::Rigidbody>();
        self.OnCollisionEnter(collision);
    }

    // The joystick as the gamepad's left stick drives it; both axes snap when asked.
    void Steer(engine::Vector2 stick) {
        auto& input = engine::Input::Of(*world);
        // Both axes are sent on each call, so a zero puts an axis back to the centre instead of
        // leaving its earlier value.
        input.Push(engine::GamepadAxisEvent{engine::GamepadAxis::LeftX, stick.x});
        input.Push(engine::GamepadAxisEvent{engine::GamepadAxis::LeftY, stick.y});
    }

    static bool Param(const engine::SceneObject& object, const char* name) {
        // The object must carry the Animator itself, since children are not searched and the
        // result is used straight away.
        return object.GetComponent<engine::Animator>()->GetBool(name);
    }
    static EnemyFacade& FacadeOf(const engine::SceneObject& enemy) {
        return *enemy.GetComponent<EnemyFacade>();
    }

    // Declared before the other members, so it exists when the constructor opens prefs.json and is
    // destroyed after them.
    testing_support::TemporaryDirectory directory;
    engine::RecordingHapticDevice& haptics;
    engine::AssetRef<engine::AnimatorController> controller;
    engine::AssetRef<engine::Template> deadFX;
    engine::AssetRef<engine::Template> destroyFX;

    // The pointers from here to magnet stay null until MakePlayer runs. MakePack and MakeBox test
    // level for null and then create their object without a parent, so both work in tests that
    // have no player.
    engine::SceneObject* level = nullptr;
    engine::Joystick* joystick = nullptr;
    CameraController* cameras = nullptr;
    UImanager* ui = nullptr;
    engine::SceneObject* lostPanel = nullptr;
    PlayerController* player = nullptr;
    engine::Rigidbody* playerBody = nullptr;
    engine::Rigidbody* limbBody = nullptr;
    engine::BoxCollider* playerCollider = nullptr;
    engine::Animator* playerAnimator = nullptr;
    MagnetAreaController* magnet = nullptr;

private:
    void MakeJoystick() {
        engine::SceneObject& canvas = Object("Canvas");
        // Each transform is replaced before children are attached, so GetTransform below returns
        // the RectTransform and the children hang on that one.
        canvas.ReplaceTransform<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& area = Object("Joystick", &canvas.GetTransform());
        area.ReplaceTransform<engine::RectTransform>();
        engine::SceneObject& background = Object("Background", &area.GetTransform());
        auto& backgroundRect = background.ReplaceTransform<engine::RectTransform>();
        engine::SceneObject& handle = Object("Handle", &background.GetTransform());
        auto& handleRect = handle.ReplaceTransform<engine::RectTransform>();
        joystick = &area.AddComponent<engine::Joystick>();
        joystick->background = &backgroundRect;
        joystick->handle = &handleRect;
    }

    void MakeCameras() {
        engine::SceneObject& rig = Object("Cameras");
        cameras = &rig.AddComponent<CameraController>();
        engine::SceneObject& normal = Object("GameCam1", &rig.GetTransform());
        cameras->gameCam1 = &normal.AddComponent<engine::VirtualCamera>();
        engine::SceneObject& wide = Object("GameCam2", &rig.GetTransform());
        cameras->gameCam2 = &wide.AddComponent<engine::VirtualCamera>();
        // The noise sits on the second camera alone. The magnet tests read its gains there to see
        // whether the camera shakes.
        wide.AddComponent<engine::VirtualCameraNoise>();
    }

    void MakeMagnetArea(engine::SceneObject& body) {
        engine::Transform& around = body.GetTransform();
        engine::SceneObject& area = Object("MagnetArea", &around, around.Position());
        auto& trigger = area.AddComponent<engine::SphereCollider>();
        trigger.SetIsTrigger(true);
        // With a radius of 1 m, objects placed several metres away do not enter by themselves. A
        // test decides when something is taken by calling the trigger hook.
        trigger.SetRadius(1.0f);
        magnet = &area.AddComponent<MagnetAreaController>();
        for (int i = 0; i < 3; ++i) {
            const auto x = static_cast<float>(i);
            // The points differ only in x. For i = 2 the regular point lies at (3, 2, 3) from the
            // player and the powered one at (3, 4, 0).
            magnet->movePoints.emplace_back(
                &Object("MovePoint", &around, around.Position() + engine::Vector3{1.5f * x, 2, 3})
                     .GetTransform());
            engine::SceneObject& powered =
                Object("PoweredPoint", &around, around.Position() + engine::Vector3{1.5f * x, 4, 0});
            // Turning the powered points to +X while the regular ones keep facing +Z makes the
            // list in use visible in the direction of a throw.
            powered.GetTransform().SetRotation(engine::Math::LookRotation({1.0f, 0.0f, 0.0f}));
            magnet->poweredMovePointsEnemy.emplace_back(&powered.GetTransform());
            // Enemies and boxes share the same powered transforms here, so a check against one of
            // these lists cannot tell it from the other.
            magnet->poweredMovePointsBox.emplace_back(&powered.GetTransform());
        }
        // Two separate materials let the tests tell them apart by pointer, even though their
        // contents start out equal.
        magnet->flyMaterial = std::make_shared<engine::Material>();
        magnet->deadMaterial = std::make_shared<engine::Material>();
        magnet->AreaParticle = &Particles("AreaParticle", around);
        magnet->playerPowerUpFX = &Particles("PowerUpFX", around);
        magnet->poweredMagnet = &Object("PoweredMagnet", &around);
        // The idle look is half prepared here: the powered magnet is hidden, while the stack is
        // left active so that hiding it is up to the controller.
        magnet->poweredMagnet->SetActive(false);
        magnet->realMagnet = &Object("RealMagnet", &around);
        magnet->magnetStack = &Object("MagnetStack", &around);
        magnet->magnetParticle = &Object("MagnetParticle", &around);
        magnet->cameraController = cameras;
        magnet->uiManager = ui;
        magnet->Level = level;
        // This field is set through reflection by name. Wire picks the Animator on the player's
        // body, so the animator has to be added before the magnet area.
        Wire(*magnet, "playerAnimator", &body);
    }
};

} // namespace gameplay_test
