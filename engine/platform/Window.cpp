/*
 * Opens an SDL window with an OpenGL context, reports its sizes and tears both down again. Open
 * starts the video subsystem, creates the window, tries the context kinds in turn and sets the
 * swap interval; the other members work on the handles it stored. From the moment the Window
 * object exists its destructor undoes whatever was reached, so the error returns after that point
 * need no cleanup of their own.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace engine {
namespace {

bool IsDisplaylessDriver(std::string_view name) {
    return name == "offscreen" || name == "dummy" || name == "evdev";
}

// Asks for one context kind; leaves nothing behind when it fails.
void* TryContext(SDL_Window* window, GlFlavour flavour) {
    const bool es = flavour == GlFlavour::Es30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    return SDL_GL_CreateContext(window);
}

} // namespace

bool Window::DisplayAvailable() {
    // A driver asked for by name counts as available without SDL being started; an empty variable
    // is treated as unset.
    if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked != nullptr && *asked != '\0') {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool available = driver != nullptr && !IsDisplaylessDriver(driver);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

Result<std::unique_ptr<Window>> Window::Open(const WindowSettings& settings) {
    // A failure here returns before the Window exists, so its destructor cannot quit a subsystem
    // that never started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Error{fmt::format("no video driver: {}", SDL_GetError())};
    }
    std::unique_ptr<Window> opened(new Window());
    // SDL reads these buffer attributes when it creates the window, so they have to be set first.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    opened->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.width, settings.height, flags);
    if (opened->window == nullptr) {
        return Error{fmt::format("the window cannot be opened: {}", SDL_GetError())};
    }
    std::vector<GlFlavour> flavours{GlFlavour::Desktop33, GlFlavour::Es30};
    if (settings.flavour) {
        flavours = {*settings.flavour};
    }
    for (GlFlavour flavour : flavours) {
        // Creating a context also makes it current, which the swap interval calls below need. The
        // first kind that works ends the loop.
        opened->context = TryContext(opened->window, flavour);
        if (opened->context != nullptr) {
            opened->flavour = flavour;
            break;
        }
    }
    if (opened->context == nullptr) {
        return Error{fmt::format("neither an OpenGL 3.3 nor an OpenGL ES 3.0 context is available: {}",
                                 SDL_GetError())};
    }
    // Late vsync where the driver has it, else plain vsync; offscreen drivers have neither.
    if (settings.vsync && SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(1);
    } else if (!settings.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    // The size it got: a browser page gives the canvas's own size instead of the one asked for.
    int widthPoints = 0;
    int heightPoints = 0;
    SDL_GetWindowSize(opened->window, &widthPoints, &heightPoints);
    Log::Info("window: {} x {} points, {} x {} pixels, {} on the {} video driver", widthPoints, heightPoints,
              opened->PixelWidth(), opened->PixelHeight(),
              opened->flavour == GlFlavour::Es30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core",
              SDL_GetCurrentVideoDriver());
    return opened;
}

Window::~Window() {
    // The context goes before the window it draws to, and the null checks cover an Open that
    // stopped halfway. SDL counts subsystem starts, so the quit balances only the one made in
    // Open.
    if (context != nullptr) {
        SDL_GL_DeleteContext(context);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::PixelWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(window, &width, nullptr);
    return width;
}

int Window::PixelHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(window, nullptr, &height);
    return height;
}

float Window::PixelScale() const {
    int points = 0;
    SDL_GetWindowSize(window, &points, nullptr);
    // 1080 drawable pixels over 540 points give 2.0; a width of zero points gives 1.0 instead of a
    // division by zero.
    return points > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(points) : 1.0f;
}

std::uint32_t Window::Id() const {
    return SDL_GetWindowID(window);
}

void Window::ToggleFullscreen() {
    fullscreen = !fullscreen;
    // The desktop kind of fullscreen keeps the display's current resolution; 0 goes back to a
    // window.
    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window);
}

} // namespace engine
