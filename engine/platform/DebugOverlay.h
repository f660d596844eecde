#pragma once

#include "engine/core/DebugLines.h"
#include "engine/core/FrameTimer.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Window.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace engine {

class Transform;
class World;

// What the overlay shows of the last frame besides the world itself.
struct OverlayFrame {
    // Real time spent in the frame's phases: the world's split (see
    // World::SetMeasuringPhases) with the app's event polling added to the
    // input phase and its drawing to the render phase.
    FrameTimings phases;
    int drawCalls = 0;
    std::int64_t triangles = 0;
    // World to clip space of the camera the frame was drawn with; debug
    // lines are drawn only when there is one.
    std::optional<Matrix4> viewProjection;
};

// The F1 debug overlay (Dear ImGui on the window's GL context): frame times
// by phase as a small stacked graph, draw calls and triangles, the object tree with an
// inspector built from the registry's field declarations (numbers and
// booleans editable, other fields shown as their JSON), the time controls
// (pause, step one frame, slow motion) and debug lines over the scene from
// the sources the app adds (colliders and triggers, the navigation mesh and
// agent paths), each switched on and off in the panel.
class DebugOverlay {
public:
    explicit DebugOverlay(Window& window);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    void Toggle() { visible = !visible; }

    // Shows the event to the overlay while it is visible; true when the
    // overlay takes it (the pointer is over a panel, a text field has focus).
    bool HandleEvent(const SDL_Event& event);

    // The time controls, as the panel's buttons set them. While paused, game
    // time stands still except for single steps; slow motion plays at
    // SlowMotionScale of the game's own time scale, which comes back when both are off.
    void SetPaused(bool value) { paused = value; }
    bool Paused() const { return paused; }
    // Pauses (if not yet) and lets exactly the next frame play.
    void StepOneFrame() {
        paused = true;
        stepRequested = true;
    }
    void SetSlowMotion(bool value) { slowMotion = value; }
    // Before the world steps: applies the time controls to its time scale.
    void BeforeStep(World& world);
    // Draws the panels over the frame (only while visible).
    void Draw(World& world, const OverlayFrame& frame);
    // Offers `source`'s lines under `label`; off until switched on in the panel.
    void AddLineSource(std::string label, DebugLineSource source);
    // Switches the lines of the source added under `label` on or off, as its box in the panel does.
    void ShowLines(std::string_view label, bool shown);

    // Slow motion plays at this fraction of the game's time scale.
    static constexpr float SlowMotionScale = 0.25f;

private:
    void DrawTimings(const OverlayFrame& frame);
    void DrawPhaseGraph() const;
    void DrawTimeControls();
    void DrawTree(World& world);
    void DrawNode(Transform& node);
    void DrawInspector();
    void DrawLineSwitches();
    void DrawLines(World& world, const OverlayFrame& frame);

    struct LineSource {
        std::string label;
        DebugLineSource source;
        bool shown = false;
    };

    Window& window;
    bool visible = false;
    bool paused = false;
    bool stepRequested = false;
    bool slowMotion = false;
    // The time scale the game set, kept while the controls override it.
    float gameScale = 1.0f;
    bool overriding = false;
    std::deque<FrameTimings> history;
    Ref<SceneObject> selected;
    std::vector<LineSource> lineSources;
    // Kept between frames so that drawing lines allocates only when they grow.
    std::vector<DebugLine> lines;
};

} // namespace engine
