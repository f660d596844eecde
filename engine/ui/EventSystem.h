#pragma once

#include "engine/core/FreeLists.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldSystem.h"

#include <map>
#include <utility>
#include <vector>

namespace engine {

class Canvas;
class Component;
class Graphic;
class Button;
class Joystick;
class PointerHandler;
struct PointerEventData;

// Routes this frame's pointer events (at the input step, right after the
// input queue delivers them) to the interface: a press goes to the handler
// of the top-most raycast target under the pointer, in drawing order over
// every root canvas; drags and the release go to the handler that took the
// press; a release over that same handler is a click. Only touches and the
// main mouse button press. Then a press of Enter, Space or the gamepad's
// south button clicks the submit button shown last (the one most recently
// enabled that is active and interactable), and joysticks read the
// keyboard and gamepad.
//
// Keeps the selected interface object: a press on a selectable control
// (an interactable button) selects it, any other press clears it.
class EventSystem : public WorldSystem {
public:
    explicit EventSystem(World& world);

    static EventSystem& Of(World& world);
    static EventSystem& Current();

    // Runs in the event-system slot: after the input queue, before the other systems.
    void BeginFrame() override;

    // The selected interface object, or nullptr when none is selected.
    SceneObject* SelectedObject() const { return selected.Get(); }
    void SetSelectedObject(SceneObject* object) { selected = object; }

    // Whether the primary pointer went down this frame: a touch began or the
    // main mouse button was pressed (anywhere, over the interface or not).
    bool PointerWentDownThisFrame() const;

    // The top-most raycast target under a point in screen pixels, or nullptr.
    Graphic* Raycast(Vector2 screenPosition) const;
    // The enabled root canvases, bottom first: by sorting order, equal orders in the order they were
    // enabled. Every tap asks for them: the list's storage comes from FreeLists.
    using CanvasList = std::vector<Canvas*, FreeListAllocator<Canvas*>>;
    CanvasList RootCanvasesInDrawOrder() const;

    // Called by canvases and joysticks as they are enabled and disabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddJoystick(Joystick& joystick);
    void RemoveJoystick(Joystick& joystick);
    // Called by submit buttons as they are enabled and disabled.
    void AddSubmitButton(Button& button);
    void RemoveSubmitButton(Button& button);

private:
    struct Press {
        Ref<Component> handler;
        Vector2 pressPosition{0.0f};
    };
    using PointerKey = std::pair<PointerKind, int>;

    void Route(const PointerEvent& event);
    void Submit(const Input& input);
    void Down(const PointerKey& key, const PointerEventData& data);
    void Release(const PointerKey& key, PointerEventData data, bool cancelled);
    // The handler that takes presses on `hit`: the first active and enabled
    // one on its object or an ancestor.
    static Component* HandlerFor(const Graphic* hit);

    World& world;
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<Joystick>> joysticks;
    std::vector<Ref<Button>> submitButtons;
    bool readingJoysticks = false;
    // A press comes and goes with each tap: the map's nodes come from FreeLists.
    std::map<PointerKey, Press, std::less<>, FreeListAllocator<std::pair<const PointerKey, Press>>> presses;
    Ref<SceneObject> selected;
};

} // namespace engine
