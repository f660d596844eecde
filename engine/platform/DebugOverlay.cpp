/*
 * Draws a panel and debug lines over the frame with Dear ImGui, and pauses or slows the world
 * through its time scale. Events go to HandleEvent first, BeforeStep runs ahead of the world's
 * step, and Draw comes once the frame's figures are known. The panel's time controls and line
 * switches only set flags that BeforeStep and DrawLines read, while the inspector writes straight
 * into the selected object. While hidden, the overlay takes no events and draws nothing, but
 * BeforeStep still applies the time controls.
 */
#include "engine/platform/DebugOverlay.h"

#include "engine/assets/FieldJson.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <backends/imgui_impl_opengl3.h>
// Dear ImGui 1.87 renamed its SDL backend (the browser build has a later one than Debian 12's).
#if __has_include(<backends/imgui_impl_sdl2.h>)
#include <backends/imgui_impl_sdl2.h>
#else
#include <backends/imgui_impl_sdl.h>
#endif
#include <imgui.h>

namespace engine {
namespace {

// Length of the timing graph: 120 frames are two seconds at 60 frames a second.
constexpr std::size_t HistoryFrames = 120;

// A colour per frame phase, the same in the graph and its legend.
ImU32 PhaseColor(std::size_t phase) {
    // Indexed by phase number. A phase without an entry here would get the value 0, which is fully
    // transparent, and more entries than phases do not compile.
    static constexpr std::array<ImU32, FramePhaseCount> colors{
        IM_COL32(120, 200, 255, 255), IM_COL32(255, 150, 60, 255), IM_COL32(120, 230, 120, 255),
        IM_COL32(230, 90, 200, 255),  IM_COL32(250, 220, 70, 255), IM_COL32(90, 220, 210, 255),
        IM_COL32(180, 140, 255, 255), IM_COL32(255, 90, 90, 255),  IM_COL32(170, 170, 170, 255)};
    return colors[phase];
}

bool IsPointerEvent(Uint32 type) {
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
           type == SDL_MOUSEWHEEL || type == SDL_FINGERDOWN || type == SDL_FINGERUP ||
           type == SDL_FINGERMOTION;
}

bool IsKeyEvent(Uint32 type) {
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT;
}

// One field as the registry declares it: numbers and booleans edit in place,
// everything else shows as the JSON it would be saved as.
void DrawField(const FieldInfo& field, const Instance& instance) {
    // The JSON form decides which widget is drawn, so no field type needs its own case here.
    const Json value = WriteField(field, instance);
    const std::string& name = field.Name();
    Json edited;
    if (value.is_boolean()) {
        bool flag = value.get<bool>();
        if (ImGui::Checkbox(name.c_str(), &flag)) {
            edited = flag;
        }
    } else if (value.is_number_integer()) {
        int number = value.get<int>();
        if (ImGui::InputInt(name.c_str(), &number)) {
            edited = number;
        }
    } else if (value.is_number()) {
        double number = value.get<double>();
        if (ImGui::InputDouble(name.c_str(), &number, 0.1, 1.0, "%.3f")) {
            edited = number;
        }
    } else {
        ImGui::TextWrapped("%s: %s", name.c_str(), value.dump().c_str());
    }
    // Still null means no widget changed the value this frame, so nothing is written back.
    if (edited.is_null()) {
        return;
    }
    // A value outside the declared limits is dropped, not clamped: with a minimum of 0, entering
    // -1 leaves the field as it was.
    if (field.minimum && edited.get<double>() < *field.minimum) {
        return;
    }
    if (field.maximum && edited.get<double>() > *field.maximum) {
        return;
    }
    ReadContext context;
    context.file = "debug overlay";
    try {
        ReadField(field, instance, edited, context);
    } catch (const std::exception&) {
        // A value the field refuses stays unapplied; the panel shows the field's own value next frame.
    }
}

} // namespace

DebugOverlay::DebugOverlay(Window& window) : window(window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Without an ini file ImGui keeps no layout on disk, so the window starts from the position
    // and size given in Draw on every run.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context());
    ImGui_ImplOpenGL3_Init(window.Flavour() == GlFlavour::Es30 ? "#version 300 es" : "#version 330 core");
}

// The backends keep their state in the ImGui context and free GL objects here, so they go before
// the context, and the window's GL context must still exist.
DebugOverlay::~DebugOverlay() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugOverlay::HandleEvent(const SDL_Event& event) {
    if (!visible) {
        return false;
    }
    // ImGui sees the event even when the game gets it too; it needs pointer moves outside its
    // panels to notice the pointer leaving.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    // ImGui works out the capture flags in NewFrame, so they describe the panels as last drawn.
    // Events that are neither pointer nor key events are never taken.
    return (IsPointerEvent(event.type) && io.WantCaptureMouse) ||
           (IsKeyEvent(event.type) && io.WantCaptureKeyboard);
}

void DebugOverlay::BeforeStep(World& world) {
    Time& time = world.GetTime();
    const bool wantsControl = paused || slowMotion;
    if (wantsControl && !overriding) {
        // Saved only when the override begins. Saving it on later frames would read back the
        // overlay's own value, such as 0 while paused, and lose the game's scale.
        gameScale = time.TimeScale();
        overriding = true;
    }
    if (!wantsControl) {
        // Restores the scale once, on the first step after both controls are off; from then on the
        // game's own changes are left alone.
        if (overriding) {
            time.SetTimeScale(gameScale);
            overriding = false;
        }
        return;
    }
    // For a game scale of 0.8, slow motion gives 0.2. Paused gives 0, except on a requested step,
    // which plays at 0.2 or 0.8 depending on the slow motion switch.
    const float playing = slowMotion ? gameScale * SlowMotionScale : gameScale;
    time.SetTimeScale(paused && !stepRequested ? 0.0f : playing);
    // Cleared after one use, so the next step is paused again.
    stepRequested = false;
}

void DebugOverlay::DrawTimings(const OverlayFrame& frame) {
    // Only runs while the panel is open and expanded, so the graph has no columns for frames in
    // between.
    history.push_back(frame.phases);
    while (history.size() > HistoryFrames) {
        history.pop_front();
    }
    ImGui::Text("frame %.2f ms   draw calls %d   triangles %lld", frame.phases.Total() * 1000.0,
                frame.drawCalls, static_cast<long long>(frame.triangles));
    DrawPhaseGraph();
    // The legend doubles as the last frame's figures, two phases a line.
    for (std::size_t i = 0; i < FramePhaseCount; ++i) {
        const auto phase = static_cast<FramePhase>(i);
        // Odd phases go beside the even one before them, starting at half the panel's width.
        if (i % 2 == 1) {
            ImGui::SameLine(ImGui::GetContentRegionAvail().x * 0.5f);
        }
        ImGui::TextColored(ImColor(PhaseColor(i)), "%s %.2f ms", FrameTimings::Name(phase),
                           frame.phases[phase] * 1000.0);
    }
}

void DebugOverlay::DrawPhaseGraph() const {
    // One column per frame, the phases stacked from the bottom; the top of
    // the graph is two frames of a 60 Hz display.
    constexpr float GraphMilliseconds = 33.0f;
    const ImVec2 size(ImGui::GetContentRegionAvail().x, 60.0f);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    draw.AddRectFilled(origin, ImVec2(origin.x + size.x, origin.y + size.y), IM_COL32(20, 20, 24, 200));
    const float column = size.x / static_cast<float>(HistoryFrames);
    for (std::size_t f = 0; f < history.size(); ++f) {
        // The newest frame sits at the right edge: with 30 frames recorded, they fill columns 90
        // to 119.
        const float left = origin.x + column * static_cast<float>(HistoryFrames - history.size() + f);
        float bottom = origin.y + size.y;
        for (std::size_t i = 0; i < FramePhaseCount && bottom > origin.y; ++i) {
            // Seconds to pixels: a phase of 0.0165 s is 16.5 ms, half of the 33 ms scale, so 30 of
            // the 60 pixels.
            const float height =
                static_cast<float>(history[f].seconds[i] * 1000.0) / GraphMilliseconds * size.y;
            // Clipped at the graph's top; once a column reaches it, the loop skips the remaining
            // phases.
            const float top = std::max(origin.y, bottom - height);
            draw.AddRectFilled(ImVec2(left, top), ImVec2(left + std::max(column - 1.0f, 1.0f), bottom),
                               PhaseColor(i));
            bottom = top;
        }
    }
    // Drawing into the draw list does not move ImGui's cursor, so this reserves the graph's space
    // for the legend below it.
    ImGui::Dummy(size);
}

void DebugOverlay::DrawTimeControls() {
    ImGui::Checkbox("pause", &paused);
    ImGui::SameLine();
    if (ImGui::Button("step one frame")) {
        StepOneFrame();
    }
    ImGui::SameLine();
    ImGui::Checkbox("slow motion", &slowMotion);
}

void DebugOverlay::AddLineSource(std::string label, DebugLineSource source) {
    lineSources.push_back({std::move(label), std::move(source)});
}

void DebugOverlay::ShowLines(std::string_view label, bool shown) {
    // Switches every source that has this label; an unknown label changes nothing.
    for (LineSource& source : lineSources) {
        if (source.label == label) {
            source.shown = shown;
        }
    }
}

void DebugOverlay::DrawLineSwitches() {
    if (lineSources.empty()) {
        ImGui::TextDisabled("no debug drawing in this build");
        return;
    }
    for (LineSource& source : lineSources) {
        ImGui::Checkbox(source.label.c_str(), &source.shown);
    }
}

void DebugOverlay::DrawLines(World& world, const OverlayFrame& frame) {
    if (!frame.viewProjection) {
        return;
    }
    lines.clear();
    for (LineSource& source : lineSources) {
        if (source.shown) {
            source.source(world, lines);
        }
    }
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The background list lies beneath all ImGui windows, so lines cover the scene but not the
    // panel.
    ImDrawList& drawList = *ImGui::GetBackgroundDrawList();
    for (const DebugLine& line : lines) {
        const auto ends = ProjectToScreen(*frame.viewProjection, line, {display.x, display.y});
        if (!ends) {
            continue;
        }
        const ImU32 color =
            ImGui::ColorConvertFloat4ToU32(ImVec4(line.color.r, line.color.g, line.color.b, line.color.a));
        drawList.AddLine(ImVec2(ends->first.x, ends->first.y), ImVec2(ends->second.x, ends->second.y), color);
    }
}

void DebugOverlay::DrawNode(Transform& node) {
    SceneObject& object = node.GetSceneObject();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (node.Children().empty()) {
        flags |= ImGuiTreeNodeFlags_Leaf;
    }
    if (selected.Get() == &object) {
        flags |= ImGuiTreeNodeFlags_Selected;
    }
    // Every node has the same label "node", so the object's id is what keeps their open states and
    // clicks apart.
    ImGui::PushID(static_cast<int>(object.Id()));
    if (!object.ActiveSelf()) {
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    }
    const bool open = ImGui::TreeNodeEx("node", flags, "%s", object.Name().c_str());
    if (!object.ActiveSelf()) {
        ImGui::PopStyleColor();
    }
    // Asks about the last item submitted, so it has to come before the children are drawn.
    if (ImGui::IsItemClicked()) {
        selected = &object;
    }
    if (open) {
        for (Transform* child : node.Children()) {
            DrawNode(*child);
        }
        // TreePop belongs only to a node that reported itself open, while the PopID below is
        // needed either way.
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DebugOverlay::DrawTree(World& world) {
    for (Transform* transform : world.FindObjectsOfType<Transform>()) {
        // Starts from the roots only, because DrawNode recurses into children; otherwise a child
        // would appear again at the top level.
        if (transform->Parent() == nullptr) {
            DrawNode(*transform);
        }
    }
}

void DebugOverlay::DrawInspector() {
    SceneObject* object = selected.Get();
    if (object == nullptr) {
        ImGui::TextDisabled("select an object in the tree");
        return;
    }
    bool active = object->ActiveSelf();
    if (ImGui::Checkbox(object->Name().c_str(), &active)) {
        object->SetActive(active);
    }
    for (const auto& component : object->Components()) {
        const TypeInfo* type = TypeRegistry::Global().Of(*component);
        const std::string title = type != nullptr ? type->name : std::string("(unregistered component)");
        // Two components of the same type share a title, so the component's address tells their
        // headers and fields apart.
        ImGui::PushID(component.get());
        // An unregistered component still gets its header, but has no declared fields to list.
        if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen) && type != nullptr) {
            for (const FieldInfo* field : type->Fields()) {
                DrawField(*field, Instance{.component = component.get()});
            }
        }
        ImGui::PopID();
    }
}

void DebugOverlay::Draw(World& world, const OverlayFrame& frame) {
    if (!visible) {
        return;
    }
    // Both backends prepare their part before ImGui::NewFrame, which reads the display size and
    // input they provide.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360, 520), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Debug (F1)")) {
        DrawTimings(frame);
        DrawTimeControls();
        DrawLineSwitches();
        ImGui::Separator();
        if (ImGui::BeginChild("tree", ImVec2(0, 160), true)) {
            DrawTree(world);
        }
        // EndChild and End are required even when BeginChild or Begin returned false.
        ImGui::EndChild();
        DrawInspector();
    }
    ImGui::End();
    // Outside the Begin block, so the lines stay visible while the panel is collapsed, but before
    // Render, which closes the frame's draw lists.
    DrawLines(world, frame);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace engine
