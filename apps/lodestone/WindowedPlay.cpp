/*
 * Runs the game in an SDL window, or draws it into a hidden one for screenshots and recordings.
 * Open builds the parts in order: the display check, the window, the recorder, then the event
 * pump, renderer and overlay that work with that window. Begin starts the clock, and the caller
 * then calls Frame with a rising index until it returns an exit code; End gives the code when
 * something else stops the run. Frame pumps events, steps the world, and then captures an image or
 * draws and swaps.
 */
#include "apps/lodestone/WindowedPlay.h"

#include "apps/lodestone/CommandLine.h"
#include "apps/lodestone/Product.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/RunLimits.h"
#include "engine/core/World.h"
#include "engine/nav/NavDebugLines.h"
#include "engine/physics/PhysicsDebugLines.h"
#include "engine/platform/DebugOverlay.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Window.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/gl/FrameRecorder.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/TransparentFrame.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fmt/chrono.h>
#include <fmt/format.h>

namespace lodestone {
namespace {

using Clock = std::chrono::steady_clock;

// Prints frames per second, the mean frame time and the last frame's draw
// calls and triangles once a second.
class StatsLine {
public:
    // Counts frames until at least a second has passed, then prints averages over the time that
    // really went by. 51 frames in 1.02 seconds print 50.0 fps and 20.00 ms. The draw calls and
    // triangles are those of the last frame alone.
    void Frame(const engine::gl::RenderStats& stats) {
        ++frames;
        const Clock::time_point now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - since).count();
        if (seconds < 1.0) {
            return;
        }
        fmt::print("fps {:.1f}  frame {:.2f} ms  draw calls {}  triangles {}\n", frames / seconds,
                   1000.0 * seconds / frames, stats.drawCalls, stats.triangles);
        // Output into a pipe or file is buffered in blocks; the flush lets each line through as it
        // is printed.
        std::fflush(stdout);
        frames = 0;
        since = now;
    }

private:
    Clock::time_point since = Clock::now();
    int frames = 0;
};

engine::gl::GlslDialect DialectOf(const engine::Window& window) {
    return window.Flavour() == engine::GlFlavour::Es30 ? engine::gl::GlslDialect::Essl300
                                                       : engine::gl::GlslDialect::Glsl330;
}

// The graphics quality a player who has not chosen one gets: the most on
// the desktop; in the browser what the device's GPU and screen suggest.
engine::GraphicsQuality DeviceQuality() {
#ifdef __EMSCRIPTEN__
    // glGetString needs a current GL context and may give null, so Open calls this only once the
    // window exists, and a null name becomes an empty one.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return engine::DeviceGraphicsQuality(renderer != nullptr ? renderer : "", SDL_GetNumTouchDevices() > 0);
#else
    return engine::GraphicsQuality::High;
#endif
}

} // namespace

// Members are destroyed in reverse order, so the window, declared ahead of the pump, renderer and
// overlay, outlives them. Keep it there: the pump and the overlay are built on a reference to it.
struct WindowedPlay::Parts {
    WindowOptions options;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::EventPump> pump;
    std::unique_ptr<engine::gl::GlRenderer> renderer;
    std::unique_ptr<engine::DebugOverlay> overlay;
    std::optional<engine::gl::FrameRecorder> recorder;
    StatsLine statsLine;
    Clock::time_point lastFrame;

    // Sizes are in pixels, not the points of WindowOptions, and are asked of the window anew for
    // each draw.
    engine::gl::FrameSettings Settings() const { return {window->PixelWidth(), window->PixelHeight(), {}}; }
    // Draws the world as it stands and reads the pixels back at once. It has to happen before
    // SwapBuffers, which leaves the back buffer's content undefined.
    engine::gl::FrameImage Capture(engine::World& world, std::optional<engine::Color> background) {
        engine::gl::FrameSettings settings = Settings();
        settings.background = background;
        renderer->Draw(world, settings);
        return engine::gl::FrameImage::ReadFramebuffer(settings.width, settings.height);
    }
    bool WriteScreenshot(engine::World& world, const std::filesystem::path& file);
    // F12: a PNG named after the time and frame in <data-dir>/screenshots/.
    void WriteScreenshotIntoDataDirectory(engine::World& world, long frame);
    bool RecordFrame(engine::World& world);
};

WindowedPlay::WindowedPlay(std::unique_ptr<Parts> parts) : parts(std::move(parts)) {}
// Defined here, where Parts is a complete type, because unique_ptr needs that to delete it.
WindowedPlay::~WindowedPlay() = default;

engine::Result<std::unique_ptr<WindowedPlay>, EarlyExit> WindowedPlay::Open(const WindowOptions& options) {
    // The driver is chosen before the window opens, since SDL reads SDL_VIDEODRIVER when its video
    // starts. The last argument of setenv replaces a value the user has already set.
    if (!engine::Window::DisplayAvailable()) {
        if (!options.Unattended()) {
            engine::Log::Warning("No display is available; running headless.");
            return std::unique_ptr<WindowedPlay>();
        }
        // Screenshots and recordings need no display: Mesa renders into memory.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    auto parts = std::make_unique<Parts>();
    parts->options = options;
    engine::WindowSettings settings;
    settings.title = ProductName;
    settings.width = options.width;
    settings.height = options.height;
    settings.hidden = options.Unattended();
    settings.vsync = !options.Unattended();
    engine::Result<std::unique_ptr<engine::Window>> window = engine::Window::Open(settings);
    if (!window) {
        engine::Log::Warning("No window ({}); running headless.", window.Error().message);
        return std::unique_ptr<WindowedPlay>();
    }
    parts->window = std::move(window).Value();
    if (options.record) {
        engine::Result<engine::gl::FrameRecorder> recorder =
            engine::gl::FrameRecorder::Start(*options.record);
        if (!recorder) {
            engine::Log::Error("{}", recorder.Error().message);
            return EarlyExit{ExitFailure};
        }
        parts->recorder = std::move(recorder).Value();
        engine::Log::Info("recording into {}", parts->recorder->Folder().string());
    }
    parts->pump = std::make_unique<engine::EventPump>(*parts->window);
    parts->renderer = std::make_unique<engine::gl::GlRenderer>(DialectOf(*parts->window));
    engine::GraphicsSettings::Open(DeviceQuality());
    if (!options.Unattended()) {
        parts->overlay = std::make_unique<engine::DebugOverlay>(*parts->window);
        // The listener keeps this plain pointer. It stays valid when `parts` moves into the
        // WindowedPlay below, as only the owning pointers move and the overlay stays where it is
        // on the heap.
        engine::DebugOverlay* overlay = parts->overlay.get();
        overlay->AddLineSource("colliders and triggers", engine::AddPhysicsDebugLines);
        overlay->AddLineSource("navigation mesh and agent paths", engine::AddNavDebugLines);
        parts->pump->SetListener([overlay](const SDL_Event& event) { return overlay->HandleEvent(event); });
    }
    // The constructor is private, out of make_unique's reach, hence the plain new.
    return std::unique_ptr<WindowedPlay>(new WindowedPlay(std::move(parts)));
}

bool WindowedPlay::Parts::WriteScreenshot(engine::World& world, const std::filesystem::path& file) {
    engine::gl::FrameImage image = Capture(world, std::nullopt);
    image.MakeOpaque();
    // A bare name such as "shot.png" has no parent folder to make. An error in making one is
    // dropped here because the write that follows then fails and is logged.
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (const engine::Result<void> written = image.WritePng(file); !written) {
        engine::Log::Error("screenshot: {}", written.Error().message);
        return false;
    }
    engine::Log::Info("screenshot written to {} ({} x {})", file.string(), image.width, image.height);
    return true;
}

// A failure is only logged and play goes on, whereas a failed --screenshot ends the run with
// ExitFailure. The frame number in the name keeps two shots taken within the same second apart.
void WindowedPlay::Parts::WriteScreenshotIntoDataDirectory(engine::World& world, long frame) {
    const engine::Result<std::filesystem::path> folder = engine::DataDirectory::Folder("screenshots");
    if (!folder) {
        engine::Log::Error("screenshot: {}", folder.Error().message);
        return;
    }
    const std::string name =
        fmt::format("screenshot-{:%Y%m%d-%H%M%S}-{}.png", fmt::localtime(std::time(nullptr)), frame);
    WriteScreenshot(world, *folder / name);
}

// Draws the same moment twice, as one image cannot tell a dark pixel from a see-through one. Over
// black a pixel shows colour times alpha; over white it shows that plus one minus alpha. A channel
// of 0.5 at alpha 0.5 gives 0.25 and 0.75, and the difference of 0.5 reveals the alpha. The world
// must not step between the two captures, or moving edges would pass for transparency.
bool WindowedPlay::Parts::RecordFrame(engine::World& world) {
    const engine::gl::FrameImage overBlack = Capture(world, engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    const engine::gl::FrameImage overWhite = Capture(world, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    if (const engine::Result<void> written =
            recorder->Write(engine::gl::CombineOverBlackAndWhite(overBlack, overWhite));
        !written) {
        engine::Log::Error("recording: {}", written.Error().message);
        return false;
    }
    return true;
}

void WindowedPlay::Begin(engine::World& world) {
    // Time spent between Open and the first frame, such as loading, must not count towards the
    // first step.
    parts->lastFrame = Clock::now();
    // Only the overlay shows the split, and only a run that has one pays for the clock.
    world.SetMeasuringPhases(parts->overlay != nullptr);
}

// The order matters: events are queued before `beforeStep` and the step, so input acts in the
// frame it arrives in, and images are taken after the step, so they show its result.
std::optional<int> WindowedPlay::Frame(engine::World& world, long frame, const BeforeStep& beforeStep) {
    Parts& p = *parts;
    const bool unattended = p.options.Unattended();
    const Clock::time_point started = Clock::now();
    const engine::WindowRequests requests = p.pump->Pump(world);
    if (requests.quit) {
        // Quitting goes through End, so a run closed before its screenshot frame still reports
        // failure.
        return End();
    }
    if (p.overlay) {
        if (requests.toggleOverlay) {
            p.overlay->Toggle();
        }
        p.overlay->BeforeStep(world);
    }
    const Clock::time_point now = Clock::now();
    // After a long stall the world moves by at most LongestFrameSeconds. The time above that is
    // lost rather than caught up, since lastFrame moves on to now regardless.
    const float realSeconds =
        std::min(std::chrono::duration<float>(now - p.lastFrame).count(), engine::LongestFrameSeconds);
    p.lastFrame = now;
    // Unattended runs take the same step however long drawing takes, so slow PNG writing does not
    // change the motion.
    float step = unattended ? engine::FixedFrameSeconds : realSeconds;
    if (beforeStep) {
        step = beforeStep(world, frame, step);
    }
    world.Step(step);
    const Clock::time_point stepped = Clock::now();
    // `frame` counts from 0 and the option from 1, so the default of 1 matches the very first
    // frame. This return comes before the recorder, so with both options set the screenshot frame
    // is not recorded.
    if (p.options.screenshot && frame + 1 == p.options.screenshotFrame) {
        return p.WriteScreenshot(world, *p.options.screenshot) ? ExitOk : ExitFailure;
    }
    if (p.recorder && !p.RecordFrame(world)) {
        return ExitFailure;
    }
    // Nobody sees the hidden window, so the draw, overlay, swap and statistics below are left out.
    if (unattended) {
        return std::nullopt;
    }
    // Captured before the overlay is drawn, so the PNG shows the game alone. The draw below then
    // renders the frame afresh for the window.
    if (requests.screenshot) {
        p.WriteScreenshotIntoDataDirectory(world, frame + 1);
    }
    p.renderer->Draw(world, p.Settings());
    const Clock::time_point drawn = Clock::now();
    if (p.overlay) {
        const auto seconds = [](auto duration) { return std::chrono::duration<double>(duration).count(); };
        // The world times its own phases; input and rendering happen outside Step and are added
        // from the clock readings taken here. `drawn` is read before the overlay draws, so its own
        // cost stays out of the render time.
        engine::OverlayFrame shown{world.LastFrameTimings(), p.renderer->LastFrame().drawCalls,
                                   p.renderer->LastFrame().triangles, p.renderer->LastViewProjection()};
        shown.phases[engine::FramePhase::Input] += seconds(now - started);
        shown.phases[engine::FramePhase::Render] += seconds(drawn - stepped);
        p.overlay->Draw(world, shown);
    }
    p.window->SwapBuffers();
    if (p.options.stats) {
        p.statsLine.Frame(p.renderer->LastFrame());
    }
    return std::nullopt;
}

int WindowedPlay::End() {
    // The frame that writes the screenshot returns its exit code from Frame itself, so a run that
    // gets here with one still requested never wrote it.
    if (parts->options.screenshot) {
        engine::Log::Error("screenshot: the run ended before frame {}", parts->options.screenshotFrame);
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace lodestone
