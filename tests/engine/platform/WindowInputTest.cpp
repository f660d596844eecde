/*
 * Feeds synthetic SDL events through the event pump into a world with the interface sandbox, and
 * checks what comes out: joystick deflection, key state, frozen time and quit requests. One X
 * server serves the whole suite, while each test opens its own window, pump and scene. A test
 * pushes events, then calls Frame, which drains the queue before stepping the world, so an event
 * shows its effect in that same frame. The environment must name the server before a window opens.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetsModule.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Screen.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Window.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiModule.h"
#include "tests/engine/platform/XvfbServer.h"
#include "tests/support/WorldFixture.h"

#include <SDL.h>
#include <memory>

namespace {

// A real window on a private X server, with the interface sandbox (its
// joystick covers the lower half of the 540 x 960 window, radius 100 points)
// and synthetic SDL events pushed into SDL's queue as a person's would be.
class WindowInputTest : public testing_support::WorldFixture {
protected:
    static void SetUpTestSuite() {
        // Held by a raw pointer so that the suite's teardown decides when the server stops, after
        // the last test's window is gone.
        server = new platform_test::XvfbServer();
        ASSERT_FALSE(server->Display().empty()) << "Xvfb did not start (scripts/setup.sh installs xvfb)";
        setenv("DISPLAY", server->Display().c_str(), 1);
        // A driver left in the environment would override SDL's own choice; without it SDL picks
        // x11 from DISPLAY, as the first test checks.
        unsetenv("SDL_VIDEODRIVER");
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    WindowInputTest() : WorldFixture(engine::ModuleTable{engine::AssetsModule(), engine::UiModule()}) {
        engine::Result<std::unique_ptr<engine::Window>> opened = engine::Window::Open({});
        if (!opened) {
            ADD_FAILURE() << opened.Error().message;
            return;
        }
        window = std::move(opened).Value();
        pump = std::make_unique<engine::EventPump>(*window);
        engine::InstantiateAll(*world, *database.Load<engine::Template>("sandbox/render_ui.json"));
        // Runs one frame before the joystick is looked up, so the tests start with a scene that
        // has been stepped once.
        Frame();
        joystick = world->FindObjectOfType<engine::Joystick>();
    }

    // One frame: SDL's queue drained into the world, then the world steps.
    engine::WindowRequests Frame() {
        // Pumping after the step would delay each input by a frame and break the checks that
        // follow a single Frame call.
        const engine::WindowRequests requests = pump->Pump(*world);
        StepFrames(1);
        return requests;
    }
    // SDL copies the event into its queue, so the local may go. It returns 1 when queued, 0 when
    // filtered out and a negative value on error.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            // The left button is marked as held in the motion event, so this helper describes
            // drags, not hovering. The relative movement stays 0; only the absolute position tells
            // where the pointer is.
            event.motion = {type, 0, window->Id(), 0, SDL_BUTTON_LMASK, x, y, 0, 0};
        } else {
            event.button = {type,
                            0,
                            window->Id(),
                            0,
                            SDL_BUTTON_LEFT,
                            static_cast<Uint8>(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED),
                            1,
                            0,
                            x,
                            y};
        }
        Push(event);
    }
    void Key(Uint32 type, SDL_Scancode scancode) {
        SDL_Event event{};
        event.key.type = type;
        event.key.windowID = window->Id();
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        // Only the scancode is filled in and the keycode stays zero, so keys must be told apart by
        // their physical position.
        event.key.keysym.scancode = scancode;
        Push(event);
    }
    void Focus(Uint8 change) {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.windowID = window->Id();
        event.window.event = change;
        Push(event);
    }

    inline static platform_test::XvfbServer* server = nullptr;
    engine::AssetDatabase database{LODESTONE_ASSETS_DIR};
    std::unique_ptr<engine::Window> window;
    // Declared after the window, so it is destroyed before the window it was built on.
    std::unique_ptr<engine::EventPump> pump;
    engine::Joystick* joystick = nullptr;
};

TEST_F(WindowInputTest, TheWindowOpensOnTheDisplayAtItsPortraitSize) {
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    EXPECT_EQ(window->PixelWidth(), 540);
    EXPECT_EQ(window->PixelHeight(), 960);
    EXPECT_EQ(engine::Screen::Of(*world).Width(), 540) << "the screen takes the window's size";
}

TEST_F(WindowInputTest, AMouseDragDeflectsTheJoystickAndTheReleaseCentresIt) {
    ASSERT_NE(joystick, nullptr);
    // Window points run top-down: y 700 is in the lower half, where the joystick is.
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 700);
    // The press gets a frame of its own, so the stick is held at (200, 700) before the pointer
    // moves.
    Frame();
    Mouse(SDL_MOUSEMOTION, 260, 700);
    // Both moves land in one frame and the last one counts: x is back at 200, and y went 60 points
    // up from the press, 60 / 100 of the radius = 0.6.
    Mouse(SDL_MOUSEMOTION, 200, 640);
    Frame();
    EXPECT_TRUE(joystick->IsHeld());
    EXPECT_NEAR(joystick->Horizontal(), 0.0f, 0.02f);
    EXPECT_NEAR(joystick->Vertical(), 0.6f, 0.02f) << "dragging up the window deflects the stick up";
    Mouse(SDL_MOUSEBUTTONUP, 200, 640);
    Frame();
    EXPECT_FALSE(joystick->IsHeld());
    EXPECT_EQ(joystick->Direction(), engine::Vector2(0.0f));
}

TEST_F(WindowInputTest, KeysAndTheGamepadStickSteerAndEscapeGoesToTheGame) {
    ASSERT_NE(joystick, nullptr);
    Key(SDL_KEYDOWN, SDL_SCANCODE_D);
    Frame();
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 1.0f);
    Key(SDL_KEYUP, SDL_SCANCODE_D);
    // The release of D and the press of Left share a frame; a D still counted as down would pull
    // the result away from -1.
    Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    Frame();
    EXPECT_FLOAT_EQ(joystick->Horizontal(), -1.0f);
    Key(SDL_KEYUP, SDL_SCANCODE_LEFT);
    Frame();
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.0f) << "releasing the key lets go";

    SDL_Event axis{};
    axis.caxis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // Half of the signed 16-bit range: -16384 / 32768 = -0.5, which turns into +0.5 because SDL's
    // vertical axis grows downwards.
    axis.caxis.value = -16384;
    Push(axis);
    Frame();
    EXPECT_NEAR(joystick->Vertical(), 0.5f, 0.01f) << "SDL's stick pushed away reads negative";

    // Escape is the game's (its pause panel opens and quits); only closing the window quits at once.
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    // The key check below reads the state this very frame left behind; another Frame in between
    // would end "this frame".
    EXPECT_FALSE(Frame().quit);
    EXPECT_TRUE(engine::Input::Of(*world).KeyPressedThisFrame(engine::Key::Escape));
}

TEST_F(WindowInputTest, LosingFocusFreezesGameTimeAndRegainingItResumes) {
    ASSERT_NE(window, nullptr);
    // A scale other than 1 tells restoring the game's value apart from resetting to the default.
    world->GetTime().SetTimeScale(0.5f);
    Focus(SDL_WINDOWEVENT_FOCUS_LOST);
    // This frame takes in the focus event; the time is noted only afterwards, and the next two
    // frames must not move it.
    Frame();
    const double frozenAt = world->GetTime().Now();
    Frame();
    Frame();
    EXPECT_EQ(world->GetTime().Now(), frozenAt);
    EXPECT_TRUE(engine::Input::Of(*world).PausedForFocus());
    Focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(world->GetTime().TimeScale(), 0.5f) << "the game's own time scale comes back";
    EXPECT_GT(world->GetTime().Now(), frozenAt);
}

TEST_F(WindowInputTest, ClosingTheWindowAsksToQuit) {
    ASSERT_NE(window, nullptr);
    SDL_Event quit{};
    // SDL sends this by itself when the last window is closed; pushing it directly skips the
    // window event before it.
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_TRUE(Frame().quit);
}

} // namespace
