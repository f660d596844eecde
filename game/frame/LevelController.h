#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"
#include "game/frame/BaseLevelController.h"

#include <string>

namespace engine {
class Joystick;
class Template;
class TextLabel;
} // namespace engine
namespace TarvelCore::Save {
class LevelSaveManager;
}
class CameraController;
class UImanager;

// The game scene's level cycle: places the level its base chooses, wires it
// to the scene's joystick, cameras and interface, resets the play flags for
// it, and moves on through the win and loss panels' controls, reporting
// each level's start, completion and failure to analytics.
class LevelController : public BaseLevelController {
public:
    using Reflected = engine::ReflectedClass<LevelController, BaseLevelController>;
    static void Describe(engine::TypeBuilder<LevelController>& type);

    // The base checks, the first level placed, then "Level Started".
    void Init() override;
    // Chooses the level for the stored progress and sets it up.
    void LoadLevel() override;
    // Places and wires the chosen level. Every scene setting, the level's
    // template with its facade and its navigation mesh are checked first: a
    // missing one throws a SetupError (an unreadable mesh an AssetError)
    // naming the object path and the setting, and nothing of the level is placed.
    void LevelInit();
    // Removes the current level, advances and saves the progress, hides the
    // win panel and loads the next level.
    void NextLevel() override;
    // The win panel's control: haptic, "Level Completed", the next level, "Level Started".
    void Next();
    // The loss panel's control: "Level Failed", haptic, the same level again, "Level Started".
    void Restart();

    engine::Ref<engine::Joystick> joystick;
    engine::Ref<::CameraController> cameraController;
    engine::Ref<UImanager> uiManager;
    engine::Ref<engine::SceneObject> successPanel;
    engine::Ref<engine::SceneObject> failPanel;
    engine::Ref<engine::TextLabel> LevelWinT;
    engine::Ref<engine::TextLabel> LevelFailT;
    engine::Ref<engine::TextLabel> LevelInT;

    // The placed copy of the current level's template (absent before the first load).
    engine::SceneObject* Level() const { return level.Get(); }

private:
    void RequireSceneSettings() const;
    const engine::Template& RequireLevelTemplate() const;
    [[noreturn]] void FailSetup(const std::string& where, const std::string& problem) const;
    void SendLevelEvent(const char* eventName) const;
    // Destroys the placed level (at the end of the frame) and empties the navigation system.
    void RemoveLevel();
    // Wires a placed copy whose objects have not woken yet; throws on a facade that lacks a part.
    void Wire(engine::SceneObject& copy) const;

    engine::Ref<engine::SceneObject> level;
    // The progress store of the hub's DataManager, fetched again at each load;
    // it lives as long as that DataManager.
    TarvelCore::Save::LevelSaveManager* levelSaveManager = nullptr;
};
