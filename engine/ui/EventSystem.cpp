/*
 * Routes the frame's input to the interface: pointer events first, then the submit keys, then the
 * joysticks. A pointer going down is matched to the topmost graphic under it and the nearest
 * handler at or above that graphic, and this handler gets the pointer's drags and its release,
 * wherever they happen. The open presses are kept per pointer in a shared map, so several fingers
 * can press at once. Canvases, submit buttons and joysticks are listed as references, and their
 * order of joining decides ties.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerHandler.h"

#include <algorithm>

namespace engine {

namespace {
// Component and PointerHandler are separate bases, so only a dynamic cast leads from one to the
// other. A null component gives null, which lets callers pass one unchecked.
PointerHandler* AsHandler(Component* component) {
    return dynamic_cast<PointerHandler*>(component);
}
} // namespace

EventSystem::EventSystem(World& world) : world(world) {
    // The queue must exist (and so run first) before this system reads it.
    Input::Of(world);
    // Buttons enable with the panels that show them in the middle of play.
    submitButtons.reserve(32);
}

EventSystem& EventSystem::Of(World& world) {
    return world.System<EventSystem>();
}

EventSystem& EventSystem::Current() {
    return World::Current().System<EventSystem>();
}

bool EventSystem::PointerWentDownThisFrame() const {
    const Input* input = world.FindSystem<Input>();
    return input != nullptr && input->PrimaryPointerWentDown();
}

void EventSystem::BeginFrame() {
    const Input& input = Input::Of(world);
    for (const PointerEvent& event : input.FramePointerEvents()) {
        Route(event);
    }
    Submit(input);
    // By index over the joysticks there were: one added meanwhile waits for
    // the next frame, one removed meanwhile is blanked and dropped afterwards.
    readingJoysticks = true;
    const std::size_t count = joysticks.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Joystick* live = joysticks[i].Get(); live != nullptr && live->IsActiveAndEnabled()) {
            live->ReadDevices(input);
        }
    }
    readingJoysticks = false;
    std::erase_if(joysticks, [](const Ref<Joystick>& entry) { return !entry; });
}

void EventSystem::Submit(const Input& input) {
    const bool pressed = input.KeyPressedThisFrame(Key::Enter) || input.KeyPressedThisFrame(Key::Space) ||
                         input.ButtonPressedThisFrame(GamepadButton::South);
    if (!pressed) {
        return;
    }
    // The click may show or hide panels, whose buttons join or leave the list meanwhile.
    const std::vector<Ref<Button>> shown = submitButtons;
    // Goes from the latest added to the earliest and stops at the first usable button, so a panel
    // opened on top answers before the one below it. A button that is not interactable is passed
    // over.
    for (auto entry = shown.rbegin(); entry != shown.rend(); ++entry) {
        if (Button* button = entry->Get(); button != nullptr && button->IsActiveAndEnabled() && button->Interactable()) {
            button->Click();
            return;
        }
    }
}

void EventSystem::Route(const PointerEvent& event) {
    if (event.kind == PointerKind::Mouse && event.button != MouseButton::Left) {
        return;
    }
    // The kind is part of the key, so a mouse and a touch with the same id have separate presses.
    const PointerKey key{event.kind, event.id};
    PointerEventData data{event.kind, event.id, event.position, event.position};
    // Drags and releases report where their press began, not just where the pointer is now.
    const auto press = presses.find(key);
    if (press != presses.end()) {
        data.pressPosition = press->second.pressPosition;
    }
    switch (event.phase) {
    case PointerPhase::Down:
        if (press != presses.end()) {
            // A down without the matching up (a lost release): end the old press first.
            Release(key, data, true);
        }
        Down(key, data);
        break;
    case PointerPhase::Moved:
        // Movement without an open press reaches no handler.
        if (press != presses.end()) {
            if (PointerHandler* handler = AsHandler(press->second.handler.Get())) {
                handler->OnDrag(data);
            }
        }
        break;
    case PointerPhase::Up:
    case PointerPhase::Cancelled:
        if (press != presses.end()) {
            Release(key, data, event.phase == PointerPhase::Cancelled);
        }
        break;
    }
}

void EventSystem::Down(const PointerKey& key, const PointerEventData& data) {
    Component* handler = HandlerFor(Raycast(data.position));
    // Stored even when no handler was hit, so the pointer's later drags and release belong to that
    // empty press and cannot reach a handler it slides onto.
    presses[key] = Press{handler, data.position};
    PointerHandler* pointerHandler = AsHandler(handler);
    // Each press decides the selection anew: one on empty space, or on a handler that does not
    // select, clears it.
    selected =
        pointerHandler != nullptr && pointerHandler->SelectsOnPress() ? &handler->GetSceneObject() : nullptr;
    if (pointerHandler != nullptr) {
        pointerHandler->OnPointerDown(data);
    }
}

// Callers check that the key has an open press; otherwise the lookup would insert an empty one.
void EventSystem::Release(const PointerKey& key, PointerEventData data, bool cancelled) {
    const Press press = presses[key];
    // The press is copied and erased before the callbacks run, so they find it already closed.
    presses.erase(key);
    data.pressPosition = press.pressPosition;
    Component* handler = press.handler.Get();
    PointerHandler* pointerHandler = AsHandler(handler);
    if (pointerHandler == nullptr) {
        return;
    }
    // Sent for cancelled presses too, and when the pointer has left the handler: a button pressed,
    // dragged off and let go loses its pressed tint but is not clicked.
    pointerHandler->OnPointerUp(data);
    // The release may have changed the interface; the click asks again what is under the pointer.
    if (!cancelled && HandlerFor(Raycast(data.position)) == handler) {
        pointerHandler->OnPointerClick(data);
    }
}

// Climbs from the hit graphic to the root, so a press on a label inside a button reaches the
// button. Disabled behaviours are passed over, and a handler further up can take the press; a
// button that is merely not interactable still takes it and does nothing.
Component* EventSystem::HandlerFor(const Graphic* hit) {
    if (hit == nullptr) {
        return nullptr;
    }
    for (const Transform* node = &hit->GetTransform(); node != nullptr; node = node->Parent()) {
        for (const auto& component : node->GetSceneObject().Components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (AsHandler(component.get()) != nullptr &&
                (behaviour == nullptr || behaviour->IsActiveAndEnabled())) {
                return component.get();
            }
        }
    }
    return nullptr;
}

EventSystem::CanvasList EventSystem::RootCanvasesInDrawOrder() const {
    CanvasList roots;
    for (const Ref<Canvas>& canvas : canvases) {
        // Nested canvases are left out because their graphics are already found through their
        // root, and would be tested twice.
        if (Canvas* live = canvas.Get();
            live != nullptr && live->IsActiveAndEnabled() && live->IsRootCanvas()) {
            roots.push_back(live);
        }
    }
    // A stable insertion sort: a few canvases, and no buffer as stable_sort takes.
    for (std::size_t next = 1; next < roots.size(); ++next) {
        Canvas* const canvas = roots[next];
        std::size_t place = next;
        // Only strictly greater orders move up, which keeps equal ones in the order they were
        // added: orders 5, 1, 5 become 1, then the first 5, then the last.
        for (; place > 0 && roots[place - 1]->SortingOrder() > canvas->SortingOrder(); --place) {
            roots[place] = roots[place - 1];
        }
        roots[place] = canvas;
    }
    return roots;
}

Graphic* EventSystem::Raycast(Vector2 screenPosition) const {
    const CanvasList roots = RootCanvasesInDrawOrder();
    // Both loops run against the drawing order, so the first hit is what the user sees on top.
    for (auto canvas = roots.rbegin(); canvas != roots.rend(); ++canvas) {
        // Converted for each canvas, since each has its own scale.
        const Vector2 point = (*canvas)->ScreenToCanvas(screenPosition);
        const Canvas::GraphicList graphics = (*canvas)->GraphicsInDrawOrder();
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
            // A raycast target stops the search even if no handler is above it, and so shields
            // whatever lies behind.
            if ((*graphic)->RaycastTarget() && (*graphic)->HitTest(point)) {
                return *graphic;
            }
        }
    }
    return nullptr;
}

void EventSystem::AddCanvas(Canvas& canvas) {
    // Removing first prevents double entries and moves a canvas enabled again to the end, on top
    // of others with the same sorting order.
    RemoveCanvas(canvas);
    canvases.emplace_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    // Entries whose canvas no longer exists are dropped along the way.
    std::erase_if(canvases, [&](const Ref<Canvas>& entry) { return !entry || entry.Get() == &canvas; });
}

void EventSystem::AddSubmitButton(Button& button) {
    // Adding again makes the button the latest one, which Submit tries first.
    RemoveSubmitButton(button);
    submitButtons.emplace_back(button);
}

void EventSystem::RemoveSubmitButton(Button& button) {
    std::erase_if(submitButtons, [&](const Ref<Button>& entry) { return !entry || entry.Get() == &button; });
}

void EventSystem::AddJoystick(Joystick& joystick) {
    RemoveJoystick(joystick);
    joysticks.emplace_back(joystick);
}

void EventSystem::RemoveJoystick(Joystick& joystick) {
    // BeginFrame is walking the list by index up to a count taken beforehand; erasing now would
    // shift entries past the index and leave the count too large. Blank entries are skipped there
    // and erased after the loop.
    if (readingJoysticks) {
        for (Ref<Joystick>& entry : joysticks) {
            if (entry.Get() == &joystick) {
                entry.Reset();
            }
        }
        return;
    }
    std::erase_if(joysticks, [&](const Ref<Joystick>& entry) { return !entry || entry.Get() == &joystick; });
}

} // namespace engine
