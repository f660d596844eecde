/*
 * Gives level-flow tests a small but complete game scene, and ways to read back what the flow did.
 * The constructor sets up the data directory, preferences and haptics and writes three baked
 * levels. A test then calls MakeScene to build and wire the scene's objects, may change or break
 * something, and calls StartHub to set the flow going. Afterwards LevelEvents, PlacedLevels and
 * SavedProgress report the analytics, the level copies in the world and the save file. MakeScene
 * sets the raw pointers to the scene parts, and they are valid only as long as that world.
 */
#pragma once

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldJson.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Preferences.h"
#include "engine/haptics/HapticDevice.h"
#include "engine/haptics/Haptics.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "game/GameModules.h"
#include "game/frame/ControllerHub.h"
#include "game/frame/DataManager.h"
#include "game/frame/LevelController.h"
#include "game/gameplay/CameraController.h"
#include "game/ui/UImanager.h"
#include "tests/engine/sdk/SdkFixture.h"
#include "tests/game/services/JournalTimeline.h"

#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

// A game scene's level cycle on tiny levels of its own: a temporary assets
// folder with level templates (a floor, a player with its magnet area, the
// facade on the root; the player's behaviours disabled, so that only the
// level flow runs) and their baked meshes, and the scene's joystick,
// cameras, interface and labels made in code. Haptics and analytics events
// land in one timeline, so their order can be checked.
class LevelFlowFixture : public SdkFixture {
protected:
    LevelFlowFixture() : SdkFixture(GameModules()) {
        std::filesystem::create_directories(assets / "levels");
        // Progress and preferences go to the temporary folder, so a test begins without a saved
        // game unless it writes one.
        EXPECT_TRUE(engine::DataDirectory::Use(dir.Path()));
        engine::Preferences::Open(dir / "prefs.json");
        // The lambda counts the analytics lines that exist when it is called, and that count is
        // what places a haptic among the events. Haptics takes ownership of the timeline; the
        // fixture keeps only a pointer to it.
        haptics = &engine::Haptics::Use(std::make_unique<JournalTimeline>([this] { return Lines().size(); }));
        WriteLevel("A");
        WriteLevel("B");
        WriteLevel("R");
    }
    ~LevelFlowFixture() override {
        // The world is a member of a base class and would otherwise be destroyed after this
        // class's database, from which the placed levels were loaded.
        world.reset();
        // The timeline's lambda captures this fixture, so the device must not stay in use after
        // it.
        engine::Haptics::UseDevice(nullptr);
    }

    // The level "levels/<name>.json" (a LevelContent) with its template
    // "levels/<name>Template.json" and mesh "levels/<name>.navmesh";
    // `facade` is the root's LevelFacade entry (null for none).
    void WriteLevel(const std::string& name, const engine::Json& facade = DefaultFacade()) {
        engine::Json components = engine::Json::array();
        if (!facade.is_null()) {
            components.push_back(facade);
        }
        // Other code depends on these names: DefaultFacade refers to Level/Player and
        // Level/Player/MagnetArea, and PlacedLevels finds copies by the root name Level. The floor
        // is 1 high and centred at y = -0.5, so its top lies at y = 0.
        const engine::Json level = {
            {"type", "Template"},
            {"root",
             {{"name", "Level"},
              {"components", components},
              {"children",
               {{{"name", "Floor"},
                 {"position", {0, -0.5, 0}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {20, 1, 20}}}}}},
                {{"name", "Player"},
                 {"position", {1, 0.5, 2}},
                 {"components", {{{"type", "PlayerController"}, {"enabled", false}}}},
                 {"children",
                  {{{"name", "MagnetArea"},
                    {"components", {{{"type", "MagnetAreaController"}, {"enabled", false}}}}}}}}}}}}};
        std::ofstream(assets / ("levels/" + name + "Template.json")) << level.dump(2);
        // The mesh named here is written only by the bake below.
        std::ofstream(assets / ("levels/" + name + ".json")) << engine::Json{
            {"type", "LevelContent"},
            {"levelContent", "levels/" + name + "Template.json"},
            {"levelNavMesh", "levels/" + name + ".navmesh"}}.dump(2);
        // Has to come after the template is written, because Bake reads it back from disk. The
        // streams above are temporaries and have closed by now.
        Bake("levels/" + name + "Template.json", "levels/" + name + ".navmesh");
    }
    // Static because the default argument of WriteLevel cannot call a non-static member. Each call
    // returns a new object, so a test may erase keys from its copy.
    static engine::Json DefaultFacade() {
        return {{"type", "LevelFacade"},
                {"playerController", {{"object", "Level/Player"}, {"component", "PlayerController"}}},
                {"magnetAreaController",
                 {{"object", "Level/Player/MagnetArea"}, {"component", "MagnetAreaController"}}}};
    }

    void Bake(const std::string& templatePath, const std::string& meshPath) {
        // A database of its own keeps the bake from loading the template into the fixture's
        // database, where tests check which templates have been read.
        engine::AssetDatabase baker(assets);
        const engine::NavGeometry geometry =
            engine::CollectNavGeometry(*baker.Load<engine::Template>(templatePath));
        engine::NavBakeResult baked = engine::BuildNavMesh(geometry, engine::NavBakeSettings{});
        // A failure ends only Bake, before a mesh is written; the calling test is marked as failed
        // but runs on.
        ASSERT_TRUE(baked) << baked.Error().message;
        engine::NavMeshData(std::move(baked).Value(), 0).Save(assets / meshPath, meshPath);
    }

    // The scene's shared parts: the controller with every setting assigned.
    // `authored` and `repeat` name levels ("A" is "levels/A.json").
    LevelController& MakeScene(const std::vector<std::string>& authored,
                               const std::vector<std::string>& repeat) {
        world->CreateObject("DataManager").AddComponent<DataManager>().priority = 0;
        engine::SceneObject& canvas = world->CreateObject("Canvas");
        ui = &canvas.AddComponent<UImanager>();
        // Serves the hints as well as the panels. Everything made here begins inactive, so a test
        // that finds such an object active knows that the flow showed it.
        const auto panel = [&](const char* name) {
            engine::SceneObject& object = world->CreateObject(name, &canvas.GetTransform());
            object.SetActive(false);
            return &object;
        };
        ui->InGamePanel = panel("InGamePanel");
        ui->WinPanel = panel("WinPanel");
        ui->LostPanel = panel("LostPanel");
        ui->_dragText = &panel("DragText")->AddComponent<engine::TextLabel>();
        ui->_handImage = &panel("Hand")->AddComponent<engine::Image>();
        ui->_infinityImage = &panel("Infinity")->AddComponent<engine::Image>();
        engine::SceneObject& cameras = world->CreateObject("CameraController");
        cameraController = &cameras.AddComponent<CameraController>();
        cameraController->gameCam1 =
            &world->CreateObject("gameCam1", &cameras.GetTransform()).AddComponent<engine::VirtualCamera>();
        cameraController->gameCam2 =
            &world->CreateObject("gameCam2", &cameras.GetTransform()).AddComponent<engine::VirtualCamera>();
        // Only the level flow is under test: the scene's own behaviours stay still.
        ui->SetEnabled(false);
        cameraController->SetEnabled(false);

        engine::SceneObject& controllerObject = world->CreateObject("LevelController");
        // Kept inactive while the settings are filled in, so the controller does not wake half
        // wired. It is activated once the last of them, the level lists, is in place.
        controllerObject.SetActive(false);
        controller = &controllerObject.AddComponent<LevelController>();
        controller->priority = 1;
        controller->joystick =
            &world->CreateObject("Joystick", &canvas.GetTransform()).AddComponent<engine::Joystick>();
        controller->joystick->SetEnabled(false);
        controller->cameraController = cameraController;
        controller->uiManager = ui;
        // These are the same two objects that UImanager holds, so a panel the controller hides
        // also reads as hidden through ui.
        controller->successPanel = ui->WinPanel;
        controller->failPanel = ui->LostPanel;
        controller->LevelWinT = &world->CreateObject("WinText").AddComponent<engine::TextLabel>();
        controller->LevelFailT = &world->CreateObject("FailText").AddComponent<engine::TextLabel>();
        controller->LevelInT = &world->CreateObject("LevelText").AddComponent<engine::TextLabel>();
        // Needs the controller to exist and the level files to be on disk, since the lists are
        // read through the database.
        SetLevels(authored, repeat);
        controllerObject.SetActive(true);
        return *controller;
    }
    // Fills the level lists as loading a scene file does.
    void SetLevels(const std::vector<std::string>& authored, const std::vector<std::string>& repeat) {
        const auto paths = [](const std::vector<std::string>& names) {
            engine::Json list = engine::Json::array();
            for (const std::string& name : names) {
                list.push_back("levels/" + name + ".json");
            }
            return list;
        };
        // Reading the lists loads the LevelContent files but not their templates, which are read
        // when a level is placed.
        SetField(*controller, "allLevels", paths(authored));
        SetField(*controller, "levelsToRepeatAfterCompletion", paths(repeat));
    }
    void SetField(engine::Component& component, const std::string& field, const engine::Json& value) {
        const engine::FieldInfo* info = engine::TypeRegistry::Global().Of(component)->FindField(field);
        // A field name that is not registered fails the test here but ends only SetField; the
        // caller goes on with the field unset.
        ASSERT_NE(info, nullptr) << field;
        engine::ReadContext context;
        context.file = "test";
        // Asset paths in the value are resolved against the same database that tests query and add
        // overlays to.
        context.assets = &database;
        engine::ReadField(*info, engine::Instance{&component}, value, context);
    }
    // The hub's start-up, as loading the game scene runs it.
    void StartHub() {
        engine::SceneObject& hubObject = world->CreateObject("ControllerHub");
        // The scope lasts until the function ends, so the hub has its event before the scope
        // closes.
        engine::World::ConstructionScope scope(*world);
        hubObject.AddComponent<ControllerHub>().SetControllersInitializedEvent(std::make_shared<GameEvent>());
    }

    // What analytics received, one "event level" entry per level event.
    std::vector<std::string> LevelEvents() const {
        std::vector<std::string> events;
        for (const engine::Json& line : Lines()) {
            // Other analytics lines are skipped, so tests compare only the level events, in the
            // order they were recorded.
            if (line["operation"] == "LogAppEvent") {
                const engine::Json& values = line["values"];
                // Checks the shape of each level event while collecting it: one parameter, level,
                // stored as an integer. "Level Started" with level 2 becomes "Level Started 2"; a
                // level stored as text would fail here and keep its quotes in the result.
                EXPECT_TRUE(values["parameters"]["level"].is_number_integer());
                EXPECT_EQ(values["parameters"].size(), 1u);
                events.push_back(values["eventName"].get<std::string>() + " " +
                                 values["parameters"]["level"].dump());
            }
        }
        return events;
    }
    // The level copies in the world ("Level" objects, with or without a
    // facade) that are not going away, and any holder left behind.
    std::vector<engine::SceneObject*> PlacedLevels() const {
        std::vector<engine::SceneObject*> found;
        for (engine::Transform* transform : world->FindObjectsOfType<engine::Transform>()) {
            engine::SceneObject& object = transform->GetSceneObject();
            // Names are compared in full, so LevelController and LevelText do not count. A
            // replaced level that stays in the world until the frame ends is left out by the
            // pending check.
            if ((object.Name() == "Level" || object.Name() == "LevelHolder") && !object.IsPendingDestroy()) {
                found.push_back(&object);
            }
        }
        return found;
    }
    // Gives the whole file as text, or an empty string when nothing has been saved yet.
    std::string SavedProgress() const {
        std::ifstream stream(dir / "level.dat");
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    JournalTimeline* haptics = nullptr;
    // Must stay above database, which is initialised from it, because members are initialised in
    // the order of their declaration.
    std::filesystem::path assets = dir / "assets";
    engine::AssetDatabase database{assets};
    UImanager* ui = nullptr;
    CameraController* cameraController = nullptr;
    LevelController* controller = nullptr;
};

} // namespace testing_support
