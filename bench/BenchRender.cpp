// The GL backend's cost per frame on the heaviest sandbox scene: 100
// three-part enemies (each body tinted by its own override block), 200 boxes,
// glass panes and the interface, drawn into a hidden window on SDL's
// offscreen driver. Timed: building and submitting one frame on the CPU
// (draw lists, batching, buffer uploads, GL calls); the GPU's (or Mesa's
// software rasteriser's) work is finished outside the timed region.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetsModule.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/UiModule.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <epoxy/gl.h>

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

void BM_RenderCrowdFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowSettings settings;
    settings.width = Width;
    settings.height = Height;
    settings.hidden = true;
    settings.vsync = false;
    engine::Result<std::unique_ptr<engine::Window>> opened = engine::Window::Open(settings);
    if (!opened) {
        state.SkipWithError(opened.Error().message.c_str());
        return;
    }
    const std::unique_ptr<engine::Window> window = std::move(opened).Value();
    engine::World world(
        engine::ModuleTable{engine::AssetsModule(), engine::RenderModule(), engine::UiModule()});
    engine::Screen::Of(world).SetSize(Width, Height);
    engine::AssetDatabase database(LODESTONE_ASSETS_DIR);
    engine::InstantiateAll(world, *database.Load<engine::Template>("sandbox/render_crowd.json"));
    // Every enemy's body gets a colour of its own: overrides travel as instance data.
    int index = 0;
    for (engine::MeshRenderer* renderer : world.FindObjectsOfType<engine::MeshRenderer>()) {
        if (renderer->GetSceneObject().Name() == "Body") {
            engine::MaterialPropertyBlock block;
            block.SetColor("_Color", {0.5f + 0.005f * float(index % 100), 0.2f,
                                      0.1f + 0.008f * float(index % 100), 1.0f});
            renderer->SetPropertyBlock(block, 0);
            ++index;
        }
    }
    world.Step(1.0f / 60.0f);
    engine::gl::GlRenderer renderer(window->Flavour() == engine::GlFlavour::Es30
                                        ? engine::gl::GlslDialect::Essl300
                                        : engine::gl::GlslDialect::Glsl330);
    const engine::gl::FrameSettings frame{Width, Height, std::nullopt};
    renderer.Draw(world, frame);
    glFinish();
    for (auto _ : state) {
        renderer.Draw(world, frame);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = renderer.LastFrame().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.LastFrame().triangles);
    state.counters["renderers"] = static_cast<double>(world.FindObjectsOfType<engine::MeshRenderer>().size());
}
BENCHMARK(BM_RenderCrowdFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
