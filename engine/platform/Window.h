#pragma once

#include "engine/core/Result.h"

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

// Which kind of OpenGL context a window got; the shaders pick their version line from it.
enum class GlFlavour { Desktop33, Es30 };

struct WindowSettings {
    // The window's size in screen points (pixels before high-DPI scaling).
    int width = 540;
    int height = 960;
    // The app names its window.
    std::string title;
    bool vsync = true;
    // Screenshots and recordings draw into a window nobody needs to see.
    bool hidden = false;
    // Only this kind of context; by default OpenGL 3.3 core, else OpenGL ES 3.0.
    std::optional<GlFlavour> flavour;
};

// An SDL2 window with an OpenGL context current on the calling thread:
// OpenGL 3.3 core where the driver has it, else OpenGL ES 3.0. Resizable and
// high-DPI aware. Owns SDL's video subsystem for its lifetime.
class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens a window; the error is one line that says why not (no display,
    // no suitable GL context).
    static Result<std::unique_ptr<Window>> Open(const WindowSettings& settings);

    // Whether a display a window could appear on is reachable: SDL's video
    // driver is neither the offscreen nor the dummy one (unless one was asked
    // for explicitly through SDL_VIDEODRIVER, as screenshots in CI do).
    static bool DisplayAvailable();

    GlFlavour Flavour() const { return flavour; }
    // The size of the GL drawable in pixels (larger than the window's size in points on high-DPI screens).
    int PixelWidth() const;
    int PixelHeight() const;
    // Drawable pixels per window point.
    float PixelScale() const;
    std::uint32_t Id() const;

    void ToggleFullscreen();
    void SwapBuffers();

    SDL_Window* Handle() const { return window; }
    void* Context() const { return context; }

private:
    Window() = default;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    GlFlavour flavour = GlFlavour::Desktop33;
    bool fullscreen = false;
};

} // namespace engine
