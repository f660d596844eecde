/*
 * Takes LevelController through its start, a win and a retry, and checks what each leaves in the
 * scene, the save file, the analytics events and the haptics. A test builds the scene with
 * MakeScene, starts it with StartHub, then calls the controller's methods by name through Press.
 * Wins and losses are staged by hand, by showing a panel or setting a static flag, because the
 * interface and player behaviours are disabled. A replaced level lives on, pending destruction,
 * until StepFrames(1) ends the frame. The play flags are static and outlast a test, so the fixture
 * resets them.
 */
#include "game/frame/LevelController.h"

#include "engine/core/AssetError.h"
#include "engine/core/SetupError.h"
#include "engine/nav/NavigationSystem.h"
#include "game/frame/LevelFacade.h"
#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/MagnetAreaController.h"
#include "game/gameplay/PlayerController.h"
#include "tests/game/PlayStateFlags.h"
#include "tests/game/frame/LevelFlowFixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr engine::HapticKind Selection = engine::HapticKind::Selection;

class LevelControllerTest : public testing_support::LevelFlowFixture {
protected:
    // The flags are static members that tests set directly, so without this reset one test would
    // hand its values to the next. This body runs before the base destructor, which takes down the
    // world.
    ~LevelControllerTest() override { game_tests::ResetPlayStateFlags(); }

    // Calls a method of the controller by name, as a panel's button does.
    void Press(const char* method) {
        // The lookup goes through the type registry, so the name must be one registered for the
        // controller's type. An exception from the method reaches the caller; the test with the
        // broken template relies on that.
        engine::TypeRegistry::Global()
            .Of(*controller)
            ->FindMethod(method)
            ->call(engine::Instance{controller}, {});
    }
    // Goes through the facade of the level placed at the moment, so the result changes with each
    // new level and needs Level() to be non-null.
    PlayerController& Player() const {
        return *controller->Level()->GetComponent<LevelFacade>()->playerController;
    }
    std::string PlacedTemplate() const {
        return controller->Level()->GetComponent<LevelFacade>()->GetSceneObject().Name();
    }
    bool NavHasData() const { return engine::NavigationSystem::Of(*world).HasNavMeshData(); }
};

TEST_F(LevelControllerTest, StartPlacesTheLevelWiredToTheScene) {
    MakeScene({"A", "B"}, {"R"});
    StartHub();
    engine::SceneObject* level = controller->Level();
    ASSERT_NE(level, nullptr);
    EXPECT_THAT(PlacedLevels(), ElementsAre(level));
    EXPECT_EQ(level->GetTransform().Parent(), nullptr) << "placed at the scene root";
    EXPECT_EQ(level->GetTransform().Position(), engine::Vector3(0.0f, -0.1f, 0.0f));
    EXPECT_TRUE(level->ActiveInHierarchy());
    EXPECT_TRUE(NavHasData());

    const LevelFacade& facade = *level->GetComponent<LevelFacade>();
    PlayerController& player = *facade.playerController;
    MagnetAreaController& magnet = *facade.magnetAreaController;
    EXPECT_EQ(player.joystick.Get(), controller->joystick.Get());
    EXPECT_EQ(player.cameraController.Get(), cameraController);
    EXPECT_EQ(player.uiManager.Get(), ui);
    EXPECT_EQ(player.lostPanel.Get(), ui->LostPanel.Get());
    EXPECT_EQ(magnet.cameraController.Get(), cameraController);
    EXPECT_EQ(magnet.uiManager.Get(), ui);
    EXPECT_EQ(magnet.Level.Get(), level);
    // Both cameras must aim at the player of the placed copy; the scene made in code has no player
    // that could be assigned beforehand.
    for (engine::VirtualCamera* camera :
         {cameraController->gameCam1.Get(), cameraController->gameCam2.Get()}) {
        EXPECT_EQ(camera->Follow(), &player.GetSceneObject().GetTransform());
        EXPECT_EQ(camera->LookAt(), &player.GetSceneObject().GetTransform());
    }

    EXPECT_EQ(controller->LevelWinT->GetText(), "LEVEL 1 COMPLETED!");
    EXPECT_EQ(controller->LevelFailT->GetText(), "LEVEL 1 FAILED!");
    EXPECT_EQ(controller->LevelInT->GetText(), "LEVEL 1");
    // MakeScene creates this panel and the three hints below inactive, so finding them active
    // shows that the start turned them on.
    EXPECT_TRUE(ui->InGamePanel->ActiveSelf());
    for (engine::Component* hint : std::initializer_list<engine::Component*>{
             ui->_dragText.Get(), ui->_handImage.Get(), ui->_infinityImage.Get()}) {
        EXPECT_TRUE(hint->GetSceneObject().ActiveSelf());
    }
    EXPECT_THAT(LevelEvents(), ElementsAre("Level Started 1"));
    EXPECT_TRUE(haptics->plays.empty());
}

// The five flags of a level are reset before the level's objects wake; the
// magnet's two keep what they were.
TEST_F(LevelControllerTest, LevelSetUpResetsThePlayFlagsButNotTheMagnets) {
    // Each value differs from the one a reset would give, so a reset that is skipped, or one too
    // many, shows up. PackCount, for example, goes in as -2 and must come out as 0.
    UImanager::gameWin = true;
    UImanager::gameStart = true;
    PlayerController::playerDead = true;
    MagnetAreaController::objTaken = true;
    MagnetAreaController::magnetActive = true;
    EnemyPackController::PackCount = -2;
    EnemyPackController::isGameFinish = true;
    MakeScene({"A"}, {"R"});
    StartHub();
    EXPECT_FALSE(UImanager::gameWin);
    EXPECT_FALSE(UImanager::gameStart);
    EXPECT_FALSE(PlayerController::playerDead);
    EXPECT_EQ(EnemyPackController::PackCount, 0);
    EXPECT_FALSE(EnemyPackController::isGameFinish);
    EXPECT_TRUE(MagnetAreaController::objTaken);
    EXPECT_TRUE(MagnetAreaController::magnetActive);
}

TEST_F(LevelControllerTest, NextReportsTheWinAdvancesSavesAndPlacesTheNextLevel) {
    MakeScene({"A", "B"}, {"R"});
    StartHub();
    engine::SceneObject* first = controller->Level();
    // UImanager is disabled in this scene, so the panel is shown by hand to give Next something to
    // hide.
    ui->WinPanel->SetActive(true);
    UImanager::gameStart = true;
    Press("Next");

    EXPECT_THAT(LevelEvents(), ElementsAre("Level Started 1", "Level Completed 1", "Level Started 2"));
    ASSERT_EQ(haptics->plays.size(), 1u);
    EXPECT_EQ(haptics->plays[0].kind, Selection);
    // linesBefore is the number of analytics lines at the moment of the haptic. A count of 1
    // leaves room for "Level Started 1" alone, so the win and the next start were both reported
    // later.
    EXPECT_EQ(haptics->plays[0].linesBefore, 1u) << "the haptic comes before both events";
    // Level A had index 0 and number 1, so one win gives index 1 and number 2. The repeat list
    // stays empty because B is still an authored level.
    EXPECT_EQ(SavedProgress(), R"({"currentLevelIndex":1,"currentLevelNo":2,"levelIndicesToRepeat":[]})");
    EXPECT_FALSE(ui->WinPanel->ActiveSelf());
    EXPECT_FALSE(UImanager::gameStart);
    EXPECT_EQ(controller->LevelInT->GetText(), "LEVEL 2");

    // The old level goes at the end of the frame; until then both exis
    engine::SceneObject* second = controller->Level();
    ASSERT_NE(second, first);
    EXPECT_TRUE(first->IsPendingDestroy());
    StepFrames(1);
    EXPECT_THAT(PlacedLevels(), ElementsAre(second));
    // The cameras were aimed at the first level's player, which is gone by now, so they must have
    // been aimed again.
    EXPECT_EQ(&Player().GetSceneObject().GetTransform(), cameraController->gameCam1->Follow());
    // Checked after the old level is gone, because its removal must not take the new level's mesh
    // with it.
    EXPECT_TRUE(NavHasData());
}

// A designer tries out a level kept outside the assets folder: it is played
// instead of the stored level, and again after a win, and the player's progress stays.
TEST_F(LevelControllerTest, ALevelToPlayIsPlacedAgainAfterAWinAndTheProgressStays) {
    // WriteLevel writes only under assets, so the draft is made and baked there and then moved out
    // to this folder.
    const std::filesystem::path drafts = dir / "drafts";
    std::filesystem::create_directories(drafts);
    WriteLevel("Draft");
    engine::Json draft = engine::Json::parse(std::ifstream(assets / "levels/DraftTemplate.json"));
    // The marker is added after the bake. It is an object with a name and nothing else, so the
    // baked mesh still fits the level.
    draft["root"]["children"].push_back({{"name", "DraftMarker"}});
    std::ofstream(drafts / "DraftTemplate.json") << draft.dump();
    // These two files move unchanged. The paths inside them still begin with levels/, which the
    // overlay below also looks up in drafts.
    for (const char* file : {"Draft.json", "Draft.navmesh"}) {
        std::filesystem::rename(assets / "levels" / file, drafts / file);
    }
    // With the copy in assets gone, only the overlay can supply the template.
    std::filesystem::remove(assets / "levels/DraftTemplate.json");
    database.AddOverlay("levels", drafts);
    // This setting is static, so it is emptied at the end of the test; a later test would
    // otherwise start with the draft.
    BaseLevelController::levelToPlay = "levels/Draft.json";
    // The marker exists only in the draft's template, so a stored level such as A does not match.
    const auto marked = [this] {
        return controller->Level() != nullptr &&
               controller->Level()->GetTransform().Find("DraftMarker") != nullptr;
    };

    MakeScene({"A", "B"}, {"R"});
    StartHub();
    EXPECT_TRUE(marked());
    // Taken after the start, so the comparison below covers only what the win does to the file.
    const std::string progress = SavedProgress();
    ui->WinPanel->SetActive(true);
    Press("Next");
    EXPECT_TRUE(marked());
    EXPECT_TRUE(NavHasData());
    EXPECT_EQ(SavedProgress(), progress);
    BaseLevelController::levelToPlay.clear();
}

TEST_F(LevelControllerTest, RestartReportsTheLossAndPlacesTheSameLevelAgain) {
    MakeScene({"A", "B"}, {"R"});
    StartHub();
    // Moving on to level 2 first tells a retry from a new game: a restart that fell back to level
    // 1 would show in the events, the file and the texts.
    Press("Next");
    StepFrames(1);
    const std::string saved = SavedProgress();
    // Drops the haptic that Next played, so the count below is the restart's alone.
    haptics->plays.clear();
    engine::SceneObject* lost = controller->Level();
    ui->LostPanel->SetActive(true);
    PlayerController::playerDead = true;
    Press("Restart");

    EXPECT_THAT(LevelEvents(), ElementsAre("Level Started 1", "Level Completed 1", "Level Started 2",
                                           "Level Failed 2", "Level Started 2"));
    ASSERT_EQ(haptics->plays.size(), 1u);
    EXPECT_EQ(haptics->plays[0].kind, Selection);
    // Three events precede the restart and "Level Failed 2" is the fourth, so 4 puts the haptic
    // after the loss and before the second "Level Started 2". Next plays its haptic earlier, ahead
    // of both of its events.
    EXPECT_EQ(haptics->plays[0].linesBefore, 4u) << "the haptic comes between the two events";
    EXPECT_EQ(SavedProgress(), saved) << "a retry changes nothing of the progress";
    EXPECT_FALSE(ui->LostPanel->ActiveSelf());
    EXPECT_FALSE(PlayerController::playerDead);
    EXPECT_EQ(controller->LevelFailT->GetText(), "LEVEL 2 FAILED!");
    StepFrames(1);
    ASSERT_NE(controller->Level(), lost);
    EXPECT_THAT(PlacedLevels(), ElementsAre(controller->Level()));
}

TEST_F(LevelControllerTest, TheTextsFollowTheStoredLevelNumber) {
    // Index and number are separate. Number 12 is past the two authored levels, so index 0 refers
    // to the repeat list, which holds R. The texts must show the stored 12 and nothing worked out
    // from the index.
    std::ofstream(dir / "level.dat")
        << R"({"currentLevelIndex":0,"currentLevelNo":12,"levelIndicesToRepeat":[]})";
    MakeScene({"A", "B"}, {"R"});
    StartHub();
    EXPECT_EQ(controller->LevelWinT->GetText(), "LEVEL 12 COMPLETED!");
    EXPECT_EQ(controller->LevelFailT->GetText(), "LEVEL 12 FAILED!");
    EXPECT_EQ(controller->LevelInT->GetText(), "LEVEL 12");
    EXPECT_THAT(LevelEvents(), ElementsAre("Level Started 12"));
}

// A level or scene that lacks a part stops the start with the object path
// and the setting, and leaves nothing of the level behind.
TEST_F(LevelControllerTest, AMissingPartIsASetupErrorAndNothingIsPlaced) {
    // One way to break the set-up. A case fills in one of the two functions and leaves the other
    // empty, which the loop tests before calling.
    struct Case {
        const char* label;
        // Breaks the level "levels/<name>.json" before the scene is made, or the scene after.
        std::function<void(const std::string& name)> breakLevel;
        std::function<void()> breakScene;
        // Every one of these texts must occur in the error message.
        std::vector<std::string> named;
    };
    // The lambdas capture the fixture and read its pointers only when called, so they act on the
    // scene built for their own case.
    const Case cases[] = {
        {"no facade",
         [this](const std::string& name) { WriteLevel(name, nullptr); },
         {},
         {"Template.json (root Level)", "the level's root needs a LevelFacade"}},
        {"facade without its magnet area",
         [this](const std::string& name) {
             engine::Json facade = DefaultFacade();
             facade.erase("magnetAreaController");
             // Writes the level a second time under the same name, which replaces the complete
             // files from the loop.
             WriteLevel(name, facade);
         },
         {},
         {"Template.json (Level/LevelFacade)", "LevelFacade needs its magnetAreaController set"}},
        {"level not baked",
         [this](const std::string& name) {
             // Only the LevelContent file is replaced, without its levelNavMesh. The mesh file
             // itself is on disk, so the error must come from the missing setting.
             std::ofstream(assets / ("levels/" + name + ".json")) << engine::Json{
                 {"type", "LevelContent"}, {"levelContent", "levels/" + name + "Template.json"}};
         },
         {},
         {".json: levelNavMesh is empty"}},
        {"no level label",
         {},
         [this] { controller->LevelInT.Reset(); },
         {"LevelController (LevelController): LevelInT is not set"}},
        {"no joystick",
         {},
         [this] { controller->joystick.Reset(); },
         {"LevelController (LevelController): joystick is not set"}},
        {"no second camera",
         {},
         [this] { cameraController->gameCam2.Reset(); },
         {"CameraController (CameraController): gameCam2 is not set"}},
        {"no loss panel",
         {},
         [this] { ui->LostPanel.Reset(); },
         {"Canvas (UImanager): LostPanel is not set"}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The old world is destroyed before the new one is built; assignment alone would build the
        // new one first. The scene pointers from the previous case are dead until MakeScene sets
        // them again.
        world.reset();
        world = std::make_unique<engine::World>(GameModules());
        // A level of its own per case, so no case meets another's cached assets.
        const std::string name = "Broken" + std::to_string(index++);
        // A complete level comes first, so the scene cases have a working one and a level case
        // spoils just the part it is about.
        WriteLevel(name);
        if (c.breakLevel) {
            c.breakLevel(name);
        }
        // MakeScene reads the LevelContent files through the database, so the level has to be
        // broken before this call. It stands outside the try because the error is to come from
        // StartHub.
        MakeScene({name}, {"R"});
        if (c.breakScene) {
            c.breakScene();
        }
        try {
            StartHub();
            ADD_FAILURE() << "expected a set-up error";
        } catch (const engine::SetupError& error) {
            for (const std::string& part : c.named) {
                EXPECT_THAT(error.what(), HasSubstr(part));
            }
        }
        // Running on for a frame checks that the failed start leaves nothing to appear later.
        StepFrames(1);
        EXPECT_TRUE(PlacedLevels().empty());
        EXPECT_FALSE(NavHasData());
        EXPECT_TRUE(LevelEvents().empty());
    }
}

// The lists name every level, but a level's template is read when the level is placed: a broken one lets
// the game start and is an asset error naming its file when its turn comes, with nothing of it placed.
TEST_F(LevelControllerTest, ABrokenLevelTemplateIsAnAssetErrorWhenItIsPlacedAndNotBefore) {
    // Replaces the template the fixture wrote. B's LevelContent and mesh stay valid, so the only
    // problem is the key speed, which the error must point to.
    std::ofstream(assets / "levels/BTemplate.json")
        << R"({"type": "Template", "root": {"name": "Level", "speed": 1}})";
    MakeScene({"A", "B"}, {"R"});
    StartHub();
    EXPECT_TRUE(database.IsLoaded("levels/ATemplate.json"));
    EXPECT_FALSE(database.IsLoaded("levels/BTemplate.json"));
    EXPECT_FALSE(database.IsLoaded("levels/RTemplate.json"));

    ui->WinPanel->SetActive(true);
    try {
        Press("Next");
        ADD_FAILURE() << "a broken level was placed";
    } catch (const engine::AssetError& error) {
        EXPECT_EQ(error.file, "levels/BTemplate.json");
        EXPECT_EQ(error.pointer, "/root/speed");
    }
    StepFrames(1);
    // Level A must be gone too, even though B could not take its place.
    EXPECT_TRUE(PlacedLevels().empty());
    // The win is reported before the next level is placed, so its event stands and no start of
    // level 2 follows.
    EXPECT_THAT(LevelEvents(), ElementsAre("Level Started 1", "Level Completed 1"));
}

} // namespace
