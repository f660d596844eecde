#pragma once

#include "engine/assets/AssetDatabase.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Input.h"
#include "engine/input/InputScript.h"
#include "engine/json/Json.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/haptics/Haptics.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/GameModules.h"
#include "game/frame/ControllerHub.h"
#include "game/frame/GameLoader.h"
#include "game/frame/LevelController.h"
#include "game/ui/UImanager.h"
#include "tests/engine/sdk/SdkFixture.h"
#include "tests/game/services/JournalTimeline.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// The game as the app runs it headless, on small levels of the tests' own
// (tests/data/levels, copied into "e2e/" of a copy of the shipped assets,
// their meshes baked there): the boot scene loads the game scene, whose
// level controller plays the given levels. Input comes from input scripts
// through the input queue, one 1/60 s frame at a time, with a fixed seed.
class GameFlowFixture : public SdkFixture {
protected:
    GameFlowFixture() : SdkFixture(GameModules()) {
        engine::Random::Seed(7);
        EXPECT_TRUE(engine::DataDirectory::Use(dir.Path()));
        engine::Preferences::Open(dir / "prefs.json");
        haptics = &engine::Haptics::Use(std::make_unique<JournalTimeline>([this] { return Lines().size(); }));
        std::filesystem::copy(LODESTONE_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
        std::filesystem::copy(std::filesystem::path(LODESTONE_TEST_DATA_DIR) / "levels", assets / "e2e",
                              std::filesystem::copy_options::recursive);
    }
    ~GameFlowFixture() override {
        world.reset();
        engine::Haptics::UseDevice(nullptr);
    }

    // Bakes the levels' meshes, points the game scene's level controller at
    // `authored` then `repeat` (names of levels under "e2e/") and boots.
    void Boot(const std::vector<std::string>& authored, const std::vector<std::string>& repeat) {
        for (const auto& list : {authored, repeat}) {
            for (const std::string& name : list) {
                Bake(name);
            }
        }
        WriteGameScene(authored, repeat);
        database = std::make_unique<engine::AssetDatabase>(assets);
        database->ServeScenes(*world);
        engine::PhysicsSystem::Of(*world).SetSettings(
            database->Load<engine::PhysicsSettings>("settings/Physics.json"));
        GameLoader::Boot(*world);
        ASSERT_NE(ControllerHub::Instance(), nullptr);
    }

    // Plays `frames` frames, feeding `script` (JSON text) into the queue
    // first; `each` runs after every frame.
    void Play(const std::string& script, int frames, const std::function<void()>& each = {}) {
        engine::InputScript::ParseResult read = engine::InputScript::Parse(script);
        ASSERT_TRUE(read) << read.Error().Describe("script");
        engine::InputScriptPlayer player(std::move(read).Value());
        for (int frame = 0; frame < frames; ++frame) {
            player.PushDue(engine::Input::Of(*world), frame, world->GetTime().Now() - scriptStart,
                           engine::Screen::Of(*world).Size());
            world->Step(1.0f / 60.0f);
            if (each) {
                each();
            }
        }
        scriptStart = world->GetTime().Now();
    }
    // A press and release of the primary pointer at a normalised screen point, as a tap on a button.
    std::string Tap(float x, float y) const {
        return fmt::format(R"({{"events": [{{"frame": 0, "pointer": "down", "position": [{0}, {1}]}},
                                            {{"frame": 1, "pointer": "up", "position": [{0}, {1}]}}]}})",
                           x, y);
    }
    // A tap at the middle of a shown control of the interface (a path under its canvas), as a finger gives it.
    void TapOn(const std::string& path) {
        engine::Transform* found = Ui().GetTransform().Find(path);
        ASSERT_NE(found, nullptr) << path;
        const auto& rect = dynamic_cast<const engine::RectTransform&>(*found);
        const engine::Vector2 screen = engine::Screen::Of(*world).Size();
        const engine::Vector2 at = rect.RootCanvas()->CanvasToScreen(rect.DisplayedRect().Center()) / screen;
        Play(Tap(at.x, at.y), 2);
    }

    LevelController& Controller() const { return ControllerHub::Instance()->Get<LevelController>(); }
    UImanager& Ui() const { return *Controller().uiManager; }
    std::vector<std::string> LevelEvents() const {
        std::vector<std::string> events;
        for (const engine::Json& line : Lines()) {
            if (line["operation"] == "LogAppEvent") {
                const engine::Json& values = line["values"];
                events.push_back(values["eventName"].get<std::string>() + " " +
                                 values["parameters"]["level"].dump());
            }
        }
        return events;
    }
    std::string SavedProgress() const {
        std::ifstream stream(dir / "level.dat");
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path assets = dir / "assets";
    std::unique_ptr<engine::AssetDatabase> database;
    JournalTimeline* haptics = nullptr;
    double scriptStart = 0.0;

private:
    void Bake(const std::string& name) {
        engine::AssetDatabase baker(assets);
        const engine::NavGeometry geometry =
            engine::CollectNavGeometry(*baker.Load<engine::Template>("e2e/" + name + "Template.json"));
        engine::NavBakeResult baked =
            engine::BuildNavMesh(geometry, *baker.Load<engine::NavBakeSettings>("settings/NavBake.json"));
        ASSERT_TRUE(baked) << baked.Error().message;
        engine::NavMeshData(std::move(baked).Value(), 0).Save(assets / ("e2e/" + name + ".navmesh"), name);
    }

    // The shipped game scene with its level controller (added when the
    // shipped one has none) playing the given levels, the panels' buttons bound to it.
    void WriteGameScene(const std::vector<std::string>& authored, const std::vector<std::string>& repeat) {
        const std::filesystem::path file = assets / "scenes/Game Scene.json";
        engine::Json scene = engine::Json::parse(std::ifstream(file));
        const auto paths = [](const std::vector<std::string>& names) {
            engine::Json list = engine::Json::array();
            for (const std::string& name : names) {
                list.push_back("e2e/" + name + ".json");
            }
            return list;
        };
        const auto label = [](const char* path) {
            return engine::Json{{"object", path}, {"component", "TextLabel"}};
        };
        const engine::Json controller = {
            {"name", "LevelController"},
            {"components",
             {{{"type", "LevelController"},
               {"priority", 1},
               {"allLevels", paths(authored)},
               {"levelsToRepeatAfterCompletion", paths(repeat)},
               {"joystick", {{"object", "Canvas/Joystick"}, {"component", "Joystick"}}},
               {"cameraController", {{"object", "CameraController"}, {"component", "CameraController"}}},
               {"uiManager", {{"object", "Canvas"}, {"component", "UImanager"}}},
               {"successPanel", "Canvas/WinPanel"},
               {"failPanel", "Canvas/LostPanel"},
               {"LevelWinT", label("Canvas/WinPanel/LevelWinText")},
               {"LevelFailT", label("Canvas/LostPanel/LevelFailText")},
               {"LevelInT", label("Canvas/InGamePanel/LevelText")}}}}};
        engine::Json objects = engine::Json::array();
        for (const engine::Json& object : scene["objects"]) {
            if (object["name"] != "LevelController") {
                objects.push_back(object);
            }
        }
        objects.push_back(controller);
        for (engine::Json& object : objects) {
            if (object["name"] != "Canvas") {
                continue;
            }
            for (engine::Json& panel : object["children"]) {
                const char* button = panel["name"] == "WinPanel"    ? "Next"
                                     : panel["name"] == "LostPanel" ? "Restart"
                                                                    : nullptr;
                if (button == nullptr) {
                    continue;
                }
                for (engine::Json& child : panel["children"]) {
                    for (engine::Json& component : child["components"]) {
                        if (component["type"] == "Button") {
                            component["onClick"] = {
                                {{"target",
                                  {{"object", "LevelController"}, {"component", "LevelController"}}},
                                 {"method", button}}};
                        }
                    }
                }
            }
        }
        scene["objects"] = objects;
        std::ofstream(file) << scene.dump(2);
    }
};

} // namespace testing_support
