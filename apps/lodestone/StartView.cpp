#include "apps/lodestone/StartView.h"

#include "game/play/GameSession.h"
#include "game/play/LevelRun.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/frame/BaseLevelController.h"
#include "game/frame/LevelController.h"
#include "game/frame/LevelFacade.h"
#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <optional>
#include <unistd.h>

namespace lodestone {
namespace {

// Of the view, `leastLevelShare` at least shows the level rather than the sky beyond its walls.
struct ScreenShape {
    const char* name;
    int width;
    int height;
    float leastLevelShare;
    float Aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
};
// The default window, the narrowest phone screen the interface is laid out for, and a landscape
// window (the cameras frame landscape screens through lenses of their own). A corridor level with
// its nearest pack far ahead cannot fill half of a wide view and show that pack below the level's
// title, hence the lower bar.
constexpr ScreenShape Screens[] = {
    {"540 x 960", 540, 960, 0.5f},
    {"390 x 844", 390, 844, 0.5f},
    {"960 x 540", 960, 540, 0.3f},
};
// The views are looked at with a fixed seed, so a check finds the same every time.
constexpr std::uint32_t StartViewSeed = 1;
// A character's height, for its head as well as its feet to be in view.
constexpr float CharacterHeight = 1.8f;
// Frames after the boot for the camera to stand where the level shows it.
constexpr int SettleFrames = 2;

bool InView(const engine::Camera& camera, const engine::Vector3& point, float aspect) {
    const engine::Vector3 shown = camera.WorldToViewportPoint(point, aspect);
    return shown.z > 0.0f && shown.x >= 0.0f && shown.x <= 1.0f && shown.y >= 0.0f && shown.y <= 1.0f;
}

// Where the level's title shows, in the view's 0..1 coordinates (y up), or nothing when none shows.
std::optional<engine::Rect> TitleInView(LevelRun& run, const engine::Screen& screen) {
    const LevelController* levels = run.world.FindObjectOfType<LevelController>();
    const engine::TextLabel* title = levels ? levels->LevelInT.Get() : nullptr;
    if (title == nullptr || !title->IsActiveAndEnabled()) {
        return std::nullopt;
    }
    const auto& rect = dynamic_cast<const engine::RectTransform&>(title->GetTransform());
    const engine::Rect units = rect.DisplayedRect();
    const float scale = rect.RootCanvas()->ScaleFactor();
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    return engine::Rect{units.x * scale / width, units.y * scale / height, units.width * scale / width,
                        units.height * scale / height};
}

// Whether any of a character's feet, middle and head shows inside `area` of the view.
bool BehindArea(const engine::Camera& camera, const engine::Transform& character, float aspect,
                const engine::Rect& area) {
    for (const float up : {0.0f, CharacterHeight * 0.5f, CharacterHeight}) {
        const engine::Vector3 shown =
            camera.WorldToViewportPoint(character.Position() + engine::Vector3{0.0f, up, 0.0f}, aspect);
        if (shown.z > 0.0f && shown.x >= area.x && shown.x <= area.x + area.width && shown.y >= area.y &&
            shown.y <= area.y + area.height) {
            return true;
        }
    }
    return false;
}

bool StandsInView(const engine::Camera& camera, const engine::Transform& character, float aspect) {
    const engine::Vector3 feet = character.Position();
    return InView(camera, feet, aspect) &&
           InView(camera, feet + engine::Vector3{0.0f, CharacterHeight, 0.0f}, aspect);
}

// The share of rays through a grid over the view that meet a solid collider of the level.
float LevelShare(engine::World& world, const engine::Camera& camera, float aspect) {
    constexpr int Columns = 12;
    constexpr int Rows = 20;
    const engine::Transform& eye = camera.GetTransform();
    const float tangent = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    engine::PhysicsSystem& physics = engine::PhysicsSystem::Of(world);
    int hits = 0;
    for (int column = 0; column < Columns; ++column) {
        for (int row = 0; row < Rows; ++row) {
            const float x = (static_cast<float>(column) + 0.5f) / Columns * 2.0f - 1.0f;
            const float y = (static_cast<float>(row) + 0.5f) / Rows * 2.0f - 1.0f;
            const engine::Vector3 direction =
                eye.Forward() + eye.Right() * (x * tangent * aspect) + eye.Up() * (y * tangent);
            if (physics.Raycast(eye.Position(), glm::normalize(direction), camera.farClipPlane, ~0u,
                                engine::QueryTriggers::Ignore)) {
                ++hits;
            }
        }
    }
    return static_cast<float>(hits) / (Columns * Rows);
}

void CheckLevel(LevelRun& run, const std::string& level, const ScreenShape& screen,
                std::vector<std::string>& problems) {
    engine::Screen::Of(run.world).SetSize(screen.width, screen.height);
    run.Boot();
    for (int frame = 0; frame < SettleFrames; ++frame) {
        run.Step();
    }
    const auto problem = [&](const std::string& what) {
        problems.push_back(fmt::format("{}, {} screen: {}", level, screen.name, what));
    };
    const engine::Camera* camera = engine::Camera::Main();
    const PlayerController* player = run.world.FindObjectOfType<PlayerController>();
    if (camera == nullptr || player == nullptr) {
        problem("the game shows no main camera or no player");
        return;
    }
    const LevelFacade* facade = run.world.FindObjectOfType<LevelFacade>();
    const EnemyPackController* pack =
        facade == nullptr
            ? nullptr
            : EnemyPackController::NearestTo(facade->GetSceneObject(), player->GetTransform().Position());
    const float aspect = screen.Aspect();
    if (!StandsInView(*camera, player->GetTransform(), aspect)) {
        problem("the player is not wholly in the start view");
    }
    if (pack != nullptr) {
        const auto& enemies = pack->GetTransform().Children();
        const auto outside = std::ranges::count_if(
            enemies, [&](const engine::Transform* enemy) { return !StandsInView(*camera, *enemy, aspect); });
        if (outside > 0) {
            problem(
                fmt::format("{} of the {} enemies of the nearest pack ({}) are not wholly in the start view",
                            outside, enemies.size(), pack->GetSceneObject().Path()));
        }
        if (const std::optional<engine::Rect> title = TitleInView(run, engine::Screen::Of(run.world))) {
            const auto hidden = std::ranges::count_if(enemies, [&](const engine::Transform* enemy) {
                return BehindArea(*camera, *enemy, aspect, *title);
            });
            if (hidden > 0) {
                problem(fmt::format(
                    "{} of the {} enemies of the nearest pack ({}) stand behind the level's title", hidden,
                    enemies.size(), pack->GetSceneObject().Path()));
            }
        }
    }
    if (const float share = LevelShare(run.world, *camera, aspect); share < screen.leastLevelShare) {
        problem(fmt::format("the level fills {:.0f}% of the start view, less than {:.0f}%", share * 100.0f,
                            screen.leastLevelShare * 100.0f));
    }
}

} // namespace

void CheckStartView(engine::AssetDatabase& database, int number, const LevelCounts& counts,
                    const std::string& level, std::vector<std::string>& problems) {
    for (const ScreenShape& screen : Screens) {
        StoreProgress(number, counts);
        LevelRun run(database, StartViewSeed);
        CheckLevel(run, level, screen, problems);
    }
}

std::vector<std::string> CheckStartViews(engine::AssetDatabase& database) {
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / fmt::format("lodestone-check-{}", ::getpid());
    std::filesystem::create_directories(scratch);
    // A check prints its problems only, not the information lines of every boot.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    std::vector<std::string> problems;
    if (const engine::Result<void> opened = OpenDataDirectory(scratch); !opened) {
        problems.push_back(opened.Error().message);
        return problems;
    }
    if (!BaseLevelController::levelToPlay.empty()) {
        CheckStartView(database, 1, {1, 1}, BaseLevelController::levelToPlay, problems);
    } else {
        const LevelCounts counts = CountLevels(database, StartViewSeed);
        for (int number = 1; number <= counts.authored + counts.repeat; ++number) {
            CheckStartView(database, number, counts, fmt::format("level {}", number), problems);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return problems;
}

} // namespace lodestone
