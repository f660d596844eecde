/*
 * Places the level chosen by the stored progress and swaps it when the player goes on or restarts,
 * sending level events around each swap. Init, Next and Restart all place through LoadLevel: the
 * base class picks the content, then LevelInit checks scene and level, copies the template under
 * an inactive holder, wires the copy to the joystick, cameras and interface, resets the static
 * play flags and lets the copy wake. Next and Restart remove the old level first, and Next also
 * advances the progress. The hub's DataManager must be initialised before Init, because the level
 * number comes from its store.
 */
#include "game/frame/LevelController.h"
#include "engine/core/TypeBuilder.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SetupError.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "game/frame/Consts.h"
#include "game/frame/ControllerHub.h"
#include "game/frame/DataManager.h"
#include "game/frame/LevelFacade.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/MagnetAreaController.h"
#include "game/gameplay/PlayerController.h"
#include "game/services/FacebookEventHandler.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UImanager.h"

#include <fmt/format.h>

using Tarvel::Utils::Consts;

namespace {

// Where placed levels sit: just below the origin, so their floors meet the scene's ground plane.
const engine::Vector3 LevelPosition{0.0f, -0.1f, 0.0f};

} // namespace

void LevelController::Describe(engine::TypeBuilder<LevelController>& type) {
    type.Field("joystick", &LevelController::joystick);
    type.Field("cameraController", &LevelController::cameraController);
    type.Field("uiManager", &LevelController::uiManager);
    type.Field("successPanel", &LevelController::successPanel);
    type.Field("failPanel", &LevelController::failPanel);
    type.Field("LevelWinT", &LevelController::LevelWinT);
    type.Field("LevelFailT", &LevelController::LevelFailT);
    type.Field("LevelInT", &LevelController::LevelInT);
    type.Method("Next", &LevelController::Next);
    type.Method("Restart", &LevelController::Restart);
}

void LevelController::Init() {
    BaseLevelController::Init();
    LoadLevel();
    // Sent last, so a level that cannot be placed throws out of Init before a start is reported.
    SendLevelEvent(Consts::EventNames::LEVEL_START);
}

void LevelController::LoadLevel() {
    // Sets currentLevelContent, which LevelInit reads, so the base call has to come first.
    BaseLevelController::LoadLevel();
    LevelInit();
}

void LevelController::LevelInit() {
    // Everything that can be missing is checked before anything changes, so
    // a broken level or scene never leaves a half-placed level behind.
    RequireSceneSettings();
    const engine::Template& source = RequireLevelTemplate();
    const std::string& meshPath = currentLevelContent->levelNavMesh;
    std::shared_ptr<engine::NavMeshData> mesh =
        engine::NavMeshData::Load(engine::AssetDatabase::Current().Locate(meshPath, nullptr), meshPath);
    // Points into the DataManager itself, so it is valid only while that controller lives; each
    // placement fetches it again.
    levelSaveManager = &ControllerHub::Instance()->Get<DataManager>().levelSaveManager;

    // The copy is made under an inactive holder, so that it is checked and
    // wired before any of its components wakes; it wakes when it moves to the
    // root, after the play flags have been reset for it.
    engine::World& world = GetWorld();
    engine::SceneObject& holder = world.CreateObject("LevelHolder");
    holder.SetActive(false);
    engine::SceneObject& copy = engine::Instantiate(world, source, &holder.GetTransform());
    try {
        Wire(copy);
    } catch (...) {
        // The copy is still the holder's child and goes with it; the error then travels on to the
        // caller.
        world.Destroy(holder);
        throw;
    }

    // With level 7 stored, the labels read "LEVEL 7 COMPLETED!", "LEVEL 7 FAILED!" and "LEVEL 7".
    // The end texts are filled in now, so a panel shown later already has its number.
    const std::string number = std::to_string(levelSaveManager->CurrentLevelNo());
    LevelWinT->SetText("LEVEL " + number + " COMPLETED!");
    LevelFailT->SetText("LEVEL " + number + " FAILED!");
    LevelInT->SetText("LEVEL " + number);
    // These flags are static and outlive a level, so they still hold the last level's values here.
    // Reset them before the copy wakes: a reset afterwards would wipe out anything its components
    // had set or counted on waking.
    EnemyPackController::PackCount = 0;
    EnemyPackController::isGameFinish = false;
    uiManager->InGamePanel->SetActive(true);
    uiManager->TutroialOn();
    UImanager::gameWin = false;
    PlayerController::playerDead = false;
    UImanager::gameStart = false;
    // Added while the copy is still inactive, so that the mesh is there when the level's
    // navigation agents wake. RemoveLevel takes it out again.
    engine::NavigationSystem::Of(world).AddNavMeshData(std::move(mesh));

    copy.GetTransform().SetLocalPosition(LevelPosition);
    copy.GetTransform().SetLocalRotation(engine::Math::Identity());
    level = &copy;
    // Wakes the copy, so whatever its components rely on must be set above this line. Its local
    // placement is kept, which puts the root at (0, -0.1, 0).
    copy.GetTransform().SetParent(nullptr, false);
    // Empty by now; destroyed before the move, it would have taken the copy along.
    world.Destroy(holder);
}

// Connects both ways: the level's player and magnet receive the scene's objects, and the scene's
// cameras receive the level's player. The scene references are used unchecked, so
// RequireSceneSettings must have run. The facade and its two references are tested before the
// first assignment, so a level lacking them throws with the cameras untouched.
void LevelController::Wire(engine::SceneObject& copy) const {
    LevelFacade* facade = copy.GetComponent<LevelFacade>();
    const std::string levelPath = currentLevelContent->levelContent.Path();
    if (facade == nullptr) {
        FailSetup(levelPath + " (root " + copy.Name() + ")", "the level's root needs a LevelFacade");
    }
    PlayerController* player = facade->playerController.Get();
    MagnetAreaController* magnet = facade->magnetAreaController.Get();
    if (player == nullptr || magnet == nullptr) {
        FailSetup(levelPath + " (" + copy.Name() + "/LevelFacade)",
                  fmt::format("LevelFacade needs its {} set",
                              player == nullptr ? "playerController" : "magnetAreaController"));
    }
    player->joystick = joystick;
    player->cameraController = cameraController;
    player->lostPanel = uiManager->LostPanel;
    player->uiManager = uiManager;
    magnet->cameraController = cameraController;
    magnet->uiManager = uiManager;
    magnet->Level = engine::Ref<engine::SceneObject>(&copy);

    engine::Transform& target = player->GetSceneObject().GetTransform();
    // On a swap the player these cameras followed is removed with its level, so both must be aimed
    // at the new one.
    cameraController->gameCam1->SetFollow(&target);
    cameraController->gameCam2->SetFollow(&target);
    cameraController->gameCam1->SetLookAt(&target);
    cameraController->gameCam2->SetLookAt(&target);
    // Holds the direct children of the pack nearest to the player. In a level without packs it
    // stays empty, and ShowStart is called all the same.
    std::vector<engine::Transform*> pack;
    if (const EnemyPackController* nearest = EnemyPackController::NearestTo(copy, target.Position())) {
        pack.assign(nearest->GetTransform().Children().begin(), nearest->GetTransform().Children().end());
    }
    cameraController->ShowStart(target, pack);
}

void LevelController::NextLevel() {
    RemoveLevel();
    // Must run before LoadLevel, which chooses by the stored progress: after a win on level 4 the
    // store moves to 5, and 5 is placed. With levelToPlay set, the progress stays and the same
    // level is placed again.
    BaseLevelController::NextLevel();
    successPanel->SetActive(false);
    LoadLevel();
}

void LevelController::Next() {
    HapticManager::Instance()->PlayHaptic(HapticType::Selection);
    SoundManager::Instance()->Play(SoundManager::Instance()->buttonTap);
    // SendLevelEvent reads the level number at the moment of the call, so this event has to
    // precede NextLevel. In normal play a win on level 4 reports 4 as completed and then 5 as
    // started; sent later, it would report 5 for both.
    SendLevelEvent(Consts::EventNames::LEVEL_COMPLETE);
    NextLevel();
    SendLevelEvent(Consts::EventNames::LEVEL_START);
}

// Leaves the stored progress alone, so the failed and started events carry the same number and the
// same stored progress chooses the level again. The fail panel is hidden only after LoadLevel, so
// it stays up if placing throws.
void LevelController::Restart() {
    SendLevelEvent(Consts::EventNames::LEVEL_FAILED);
    HapticManager::Instance()->PlayHaptic(HapticType::Selection);
    SoundManager::Instance()->Play(SoundManager::Instance()->buttonTap);
    RemoveLevel();
    LoadLevel();
    failPanel->SetActive(false);
    SendLevelEvent(Consts::EventNames::LEVEL_START);
}

// Must run before a new level is placed, or the old level and its mesh would remain beside the new
// ones. When no level stands, the object part is skipped and the meshes are still cleared.
void LevelController::RemoveLevel() {
    if (engine::SceneObject* placed = level.Get()) {
        // The button that asks for this runs before the frame's physics step:
        // deactivated now, the old level's bodies leave the physics world at
        // once and cannot touch the new level's player in that step.
        placed->SetActive(false);
        GetWorld().Destroy(*placed);
    }
    level.Reset();
    engine::NavigationSystem::Of(GetWorld()).RemoveAllNavMeshData();
}

void LevelController::SendLevelEvent(const char* eventName) const {
    const int number = ControllerHub::Instance()->Get<DataManager>().levelSaveManager.CurrentLevelNo();
    // Fire and forget: once the app is quitting the handler hands out no instance, and nothing is sent.
    if (FacebookEventHandler* handler = FacebookEventHandler::Instance()) {
        handler->SendEvent(eventName, {{Consts::EventParameters::LEVEL, number}});
    }
}

void LevelController::RequireSceneSettings() const {
    const std::string self = GetSceneObject().Path() + " (LevelController)";
    const std::pair<bool, const char*> settings[] = {
        {static_cast<bool>(joystick), "joystick"},
        {static_cast<bool>(cameraController), "cameraController"},
        {static_cast<bool>(uiManager), "uiManager"},
        {static_cast<bool>(successPanel), "successPanel"},
        {static_cast<bool>(failPanel), "failPanel"},
        {static_cast<bool>(LevelWinT), "LevelWinT"},
        {static_cast<bool>(LevelFailT), "LevelFailT"},
        {static_cast<bool>(LevelInT), "LevelInT"},
    };
    // Stops at the first missing setting in list order, so one error names one setting even when
    // several are absent.
    for (const auto& [present, name] : settings) {
        if (!present) {
            FailSetup(self, fmt::format("{} is not set", name));
        }
    }
    // From here on the camera controller and the interface manager are dereferenced, which the
    // loop above has made possible by refusing null ones.
    const std::string cameras = cameraController->GetSceneObject().Path() + " (CameraController)";
    if (!cameraController->gameCam1 || !cameraController->gameCam2) {
        FailSetup(cameras,
                  fmt::format("{} is not set", !cameraController->gameCam1 ? "gameCam1" : "gameCam2"));
    }
    const std::string ui = uiManager->GetSceneObject().Path() + " (UImanager)";
    if (!uiManager->InGamePanel || !uiManager->LostPanel) {
        FailSetup(ui, fmt::format("{} is not set", !uiManager->InGamePanel ? "InGamePanel" : "LostPanel"));
    }
    const bool hint = uiManager->_dragText && uiManager->_handImage && uiManager->_infinityImage;
    if (!hint) {
        FailSetup(ui, !uiManager->_dragText    ? "_dragText is not set"
                      : !uiManager->_handImage ? "_handImage is not set"
                                               : "_infinityImage is not set");
    }
}

const engine::Template& LevelController::RequireLevelTemplate() const {
    const std::string levelAsset = currentLevelContent->AssetPath();
    if (currentLevelContent->levelContent.Empty()) {
        FailSetup(levelAsset, "levelContent names no template");
    }
    if (currentLevelContent->levelNavMesh.empty()) {
        FailSetup(levelAsset, "levelNavMesh is empty; bake the level's navigation mesh");
    }
    // LevelTemplate gives null only for content that names no template, which was ruled out above;
    // a failed load or too many agents throws instead, so the dereference holds.
    return *currentLevelContent->LevelTemplate();
}

// Always throws. Callers depend on that: they use the pointers they have just tested without an
// else branch.
void LevelController::FailSetup(const std::string& where, const std::string& problem) const {
    throw engine::SetupError(fmt::format("{}: {}", where, problem));
}
