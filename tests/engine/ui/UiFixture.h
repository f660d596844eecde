/*
 * Builds the world that the interface tests share. The constructor makes a root object, swaps its
 * transform for a rectangle one and puts the canvas on it; elements then hang under that canvas
 * unless given another parent. Input goes through the world's queue and is followed by a step, so
 * a test can check the result once the call returns.
 */
#pragma once

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetsModule.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "tests/support/WorldFixture.h"

namespace ui_test {

// Left at its defaults, an element is 100 x 100 and centred on its parent: with both anchors at
// one point, sizeDelta is the full size.
struct Layout {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 anchoredPosition{0.0f, 0.0f};
    engine::Vector2 sizeDelta{100.0f, 100.0f};
};

// A headless world with the shipped assets, a 1080 x 1920 screen and one
// canvas at the same reference resolution; helpers to add elements and to
// inject touches (each injection runs one frame).
class UiTest : public testing_support::WorldFixture {
protected:
    UiTest() : WorldFixture(engine::ModuleTable{engine::AssetsModule(), engine::UiModule()}) {
        engine::SceneObject& root = world->CreateObject("Canvas");
        root.ReplaceTransform<engine::RectTransform>();
        canvas = &root.AddComponent<engine::Canvas>();
    }

    engine::Screen& GetScreen() { return engine::Screen::Of(*world); }
    engine::EventSystem& Events() { return engine::EventSystem::Of(*world); }

    engine::RectTransform& Element(const std::string& name, const Layout& layout,
                                   engine::Transform* parent = nullptr) {
        engine::SceneObject& object =
            world->CreateObject(name, parent != nullptr ? parent : &canvas->GetTransform());
        auto& rect = object.ReplaceTransform<engine::RectTransform>();
        rect.SetAnchors(layout.anchorMin, layout.anchorMax);
        rect.SetPivot(layout.pivot);
        rect.SetAnchoredPosition(layout.anchoredPosition);
        rect.SetSizeDelta(layout.sizeDelta);
        return rect;
    }
    // An element with an image that catches the pointer.
    engine::Image& Panel(const std::string& name, const Layout& layout, engine::Transform* parent = nullptr) {
        return Element(name, layout, parent).GetSceneObject().AddComponent<engine::Image>();
    }

    void Touch(engine::PointerPhase phase, engine::Vector2 screen, int finger = 0) {
        Push(engine::PointerEvent{engine::PointerKind::Touch, phase, finger, screen});
    }
    // The event is queued before the step so that this frame can read it; a tap pushed as down and
    // up therefore spans two frames.
    void Push(const engine::InputEvent& event) {
        engine::Input::Of(*world).Push(event);
        StepFrames(1);
    }

    engine::AssetDatabase database{LODESTONE_ASSETS_DIR};
    // Points at a component on the world's root object, so it is valid only while that object
    // lives.
    engine::Canvas* canvas = nullptr;
};

} // namespace ui_test
