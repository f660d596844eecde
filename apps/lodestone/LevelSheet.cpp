#include "apps/lodestone/LevelSheet.h"

#include "apps/lodestone/Product.h"

#include "game/play/LevelRun.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/frame/LevelFacade.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lodestone {
namespace {

// Two views per level, so five levels to a row of the sheet.
constexpr int SheetColumns = 10;
// Tiles are drawn at the game's window size and halved on the sheet.
constexpr int TileShrink = 2;
// The views are taken with a fixed seed, so a sheet is the same every time.
constexpr std::uint32_t SheetSeed = 1;
// Room left around the level in the view from above.
constexpr float TopViewMargin = 1.08f;

engine::gl::GlslDialect DialectOf(const engine::Window& window) {
    return window.Flavour() == engine::GlFlavour::Es30 ? engine::gl::GlslDialect::Essl300
                                                       : engine::gl::GlslDialect::Glsl330;
}

// Everything the placed level draws (ground, walls, props, characters).
engine::Bounds LevelBounds(engine::World& world) {
    engine::Bounds bounds;
    const LevelFacade* level = world.FindObjectOfType<LevelFacade>();
    if (level == nullptr) {
        return bounds;
    }
    for (const engine::Renderer* renderer : level->GetComponentsInChildren<engine::Renderer>()) {
        const engine::Bounds part = renderer->WorldBounds();
        if (!part.IsEmpty()) {
            bounds.Encapsulate(part.Min());
            bounds.Encapsulate(part.Max());
        }
    }
    return bounds;
}

// Puts the main camera straight above the level, far side up, high enough that the whole of it shows.
void LookDownOnLevel(engine::World& world, float aspect) {
    engine::Camera* camera = engine::Camera::Main();
    const engine::Bounds bounds = LevelBounds(world);
    if (camera == nullptr || bounds.IsEmpty()) {
        return;
    }
    const float halfTangent = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float height = std::max(bounds.extents.z / halfTangent, bounds.extents.x / (halfTangent * aspect));
    engine::Transform& transform = camera->GetSceneObject().GetTransform();
    transform.SetPosition(bounds.center +
                          engine::Vector3{0.0f, bounds.extents.y + height * TopViewMargin, 0.0f});
    transform.SetEulerAngles({90.0f, 0.0f, 0.0f});
    camera->farClipPlane = std::max(camera->farClipPlane, height * 4.0f);
    for (engine::Canvas* canvas : world.FindObjectsOfType<engine::Canvas>()) {
        canvas->GetSceneObject().SetActive(false);
    }
}

engine::gl::FrameImage Draw(engine::gl::GlRenderer& renderer, engine::World& world,
                            const engine::Window& window) {
    const engine::gl::FrameSettings settings{window.PixelWidth(), window.PixelHeight(), {}};
    renderer.Draw(world, settings);
    engine::gl::FrameImage image = engine::gl::FrameImage::ReadFramebuffer(settings.width, settings.height);
    image.MakeOpaque();
    return image;
}

} // namespace

engine::Result<std::unique_ptr<LevelSheet>> LevelSheet::Open() {
    if (!engine::Window::DisplayAvailable()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    engine::WindowSettings settings;
    settings.title = ProductName;
    settings.hidden = true;
    settings.vsync = false;
    engine::Result<std::unique_ptr<engine::Window>> window = engine::Window::Open(settings);
    if (!window) {
        return window.Error();
    }
    const engine::gl::GlslDialect dialect = DialectOf(**window);
    return std::unique_ptr<LevelSheet>(new LevelSheet(std::move(window).Value(), dialect));
}

LevelSheet::LevelSheet(std::unique_ptr<engine::Window> window, engine::gl::GlslDialect dialect)
    : window(std::move(window)), renderer(dialect) {}

LevelSheet::~LevelSheet() = default;

void LevelSheet::Add(engine::AssetDatabase& database, int number) {
    LevelRun run(database, SheetSeed);
    engine::Screen::Of(run.world).SetSize(window->PixelWidth(), window->PixelHeight());
    run.Boot();
    run.Step();
    tiles.push_back({Draw(renderer, run.world, *window), number});
    LookDownOnLevel(run.world,
                    static_cast<float>(window->PixelWidth()) / static_cast<float>(window->PixelHeight()));
    // The view from above is about layout: no fog over a long level.
    const float fogStart = renderer.fogStart;
    const float fogEnd = renderer.fogEnd;
    renderer.fogStart = renderer.fogEnd = 1.0e6f;
    tiles.push_back({Draw(renderer, run.world, *window), number});
    renderer.fogStart = fogStart;
    renderer.fogEnd = fogEnd;
}

engine::Result<SheetSize> LevelSheet::Write(const std::filesystem::path& file) const {
    const engine::gl::FrameImage sheet = ComposeSheet(tiles, SheetColumns, TileShrink);
    if (engine::Result<void> written = sheet.WritePng(file); !written) {
        return written.Error();
    }
    return SheetSize{sheet.width, sheet.height};
}

} // namespace lodestone
