#include "apps/lodestone/FrameDriver.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/ShownTexts.h"
#include "game/ui/PauseMenu.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

namespace lodestone {
namespace {

// The page's hooks (index.html and page-module.js); a page without one goes without.
EM_JS(void, SaveStorage, (), {
    if (Module.lodestoneSaveStorage) {
        Module.lodestoneSaveStorage();
    }
});
EM_JS(void, TellFirstFrame, (), {
    if (Module.onFirstFrame) {
        Module.onFirstFrame();
    }
});
EM_JS(void, TellRunEnded, (int code), {
    if (Module.onRunEnded) {
        Module.onRunEnded(code);
    }
});

// The session the page plays; it lives until its run ends.
PlaySession* playing = nullptr;
bool firstFrameShown = false;
std::uint64_t savedWrites = 0;

// The page's storage keeps a copy of the data directory: every completed save is copied back.
void SaveStorageAfterWrites() {
    const std::uint64_t writes = engine::CompletedFileWrites();
    if (writes != savedWrites) {
        savedWrites = writes;
        SaveStorage();
    }
}

void PlayOneFrame() {
    if (playing->Frame()) {
        SaveStorageAfterWrites();
        if (!firstFrameShown) {
            firstFrameShown = true;
            TellFirstFrame();
        }
        return;
    }
    emscripten_cancel_main_loop();
    const int code = playing->Finish();
    SaveStorageAfterWrites();
    delete playing;
    playing = nullptr;
    TellRunEnded(code);
}

} // namespace

int DriveFrames(std::unique_ptr<PlaySession> session) {
    if (!session->Windowed()) {
        // Headless runs under node: no animation frames to wait for.
        while (session->Frame()) {
        }
        return session->Finish();
    }
    savedWrites = engine::CompletedFileWrites();
    playing = session.release();
    // 0: at the browser's own frame rate. main() returns; the frames go on.
    emscripten_set_main_loop(PlayOneFrame, 0, false);
    return ExitOk;
}

} // namespace lodestone

extern "C" {

// The texts the game shows now, as JSON: the screen's size in pixels and each
// text's box, in pixels with (0, 0) at the bottom-left.
EMSCRIPTEN_KEEPALIVE const char* lodestone_shown_texts() {
    static std::string json;
    nlohmann::json shown = {{"width", 0}, {"height", 0}, {"texts", nlohmann::json::array()}};
    if (lodestone::playing != nullptr) {
        engine::World& world = lodestone::playing->World();
        const engine::Screen& screen = engine::Screen::Of(world);
        shown["width"] = screen.Width();
        shown["height"] = screen.Height();
        for (const engine::ShownText& text : engine::ShownTexts(world)) {
            const engine::Rect& box = text.screenRect;
            shown["texts"].push_back(
                {{"text", text.text}, {"x", box.x}, {"y", box.y}, {"w", box.width}, {"h", box.height}});
        }
    }
    json = shown.dump();
    return json.c_str();
}

// The page's back gesture (index.html): 1 when it opened the pause panel, 0
// when there was nothing to pause and the page lets the gesture go on.
EMSCRIPTEN_KEEPALIVE int lodestone_back() {
    return lodestone::playing != nullptr && PauseMenu::OpenIn(lodestone::playing->World()) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void lodestone_storage_warning(const char* message) {
    engine::Log::Warning("{}", message);
}
}
