/*
 * Loads a whole interface from JSON and uses it as a player would, to show that references, layout
 * and button responses written as data work like those set up in code. The constructor writes the
 * template to a temporary folder, loads it through a database of its own and instantiates it; the
 * test then finds the parts by path, checks their rectangles, drags the joystick and clicks the
 * button. The click ends in a component on the template's root, whose total shows both that the
 * call arrived and which argument it carried.
 */
#include "engine/assets/Instantiate.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiFixture.h"

#include <fstream>
#include <gmock/gmock.h>

using engine::PointerPhase;

namespace {

// Its method takes an argument, so the total tells one call with the authored value 3 from a call
// that lost it.
class Tally : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<Tally, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<Tally>& type) { type.Method("Add", &Tally::Add); }
    void Add(int amount) { total += amount; }
    int total = 0;
};

// An interface authored as data: a canvas at half the reference resolution,
// a joystick whose parts are named by path, a label and a button whose
// response list calls a component of the same template.
class UiTemplateTest : public ui_test::UiTest {
protected:
    UiTemplateTest() {
        // The template names this type, so it has to be registered before the template is
        // instantiated.
        engine::RegisterType<Tally>("UiTemplateTest.Tally");
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before it is loaded below. The ring and the knob do not take part in raycasts,
        // which leaves the pointer to the invisible image of "Stick" around them.
        std::ofstream(folder.Path() / "hud.json") << R"({
          "type": "Template",
          "root": {
            "name": "Hud", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "referenceResolution": [540, 960], "matchWidthOrHeight": 0},
                           {"type": "UiTemplateTest.Tally"}],
            "children": [
              {"name": "Stick",
               "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
               "components": [{"type": "Image", "color": [1, 1, 1, 0]},
                              {"type": "Joystick", "background": "Hud/Stick/Ring", "handle": "Hud/Stick/Ring/Knob",
                               "deadZone": 0.1}],
               "children": [{"name": "Ring",
                             "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                           "sizeDelta": [100, 100]},
                             "components": [{"type": "Image", "shape": "Ring", "raycastTarget": false}],
                             "children": [{"name": "Knob", "transform": {"type": "RectTransform", "sizeDelta": [40, 40]},
                                           "components": [{"type": "Image", "shape": "Circle", "raycastTarget": false}]}]}]},
              {"name": "Level",
               "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                             "anchoredPosition": [0, -20], "sizeDelta": [-40, 80]},
               "components": [{"type": "TextLabel", "text": "LEVEL 1", "color": [1, 1, 1, 0.5], "fontSize": 48,
                               "horizontalAlignment": "Center", "outlineWidth": 0.2}]},
              {"name": "Next",
               "transform": {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                             "anchoredPosition": [-10, -120], "sizeDelta": [120, 60]},
               "components": [{"type": "Image", "shape": "RoundedRectangle"},
                              {"type": "Button", "onClick": [{"target": {"object": "Hud", "component": "UiTemplateTest.Tally"},
                                                              "method": "Add", "argument": 3}]}]}
            ]
          }
        })";
        hud = &engine::Instantiate(*world, *local.Load<engine::Template>("hud.json"));
    }
    // The path starts below the root, as in "Level", whereas references inside the template start
    // with the root's own name, as in "Hud/Stick/Ring". The object has to exist, since the result
    // of Find is used directly.
    template <typename T> T& Part(const char* path) {
        T* found = hud->GetTransform().Find(path)->GetSceneObject().GetComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    // The folder must stay declared before the database, whose initialiser takes its path; members
    // are initialised in the order of their declaration.
    testing_support::TemporaryDirectory folder;
    engine::AssetDatabase local{folder.Path()};
    engine::SceneObject* hud = nullptr;
};

TEST_F(UiTemplateTest, ALoadedInterfaceLaysOutSteersAndClicks) {
    // 1080 pixels over 540 units: two pixels per unit, a 540 x 960 canvas.
    auto& label = Part<engine::TextLabel>("Level");
    EXPECT_EQ(label.GetText(), "LEVEL 1");
    EXPECT_EQ(label.GetColor().a, 0.5f);
    // Stretched across 540 units less 40, the label is 500 wide and starts at 20. Its top edge,
    // where the pivot is, lies 20 below 960, so its bottom is at 860.
    EXPECT_EQ(label.GetRectTransform()->CanvasRect(), (engine::Rect{20, 960 - 20 - 80, 500, 80}));
    auto& next = Part<engine::Button>("Next");
    // The pivot is the top-right corner, at (530, 840), so the button's bottom-left corner is at
    // (410, 780).
    EXPECT_EQ(next.GetComponent<engine::Image>()->GetRectTransform()->CanvasRect(),
              (engine::Rect{540 - 10 - 120, 960 - 120 - 60, 120, 60}));

    auto& joystick = Part<engine::Joystick>("Stick");
    ASSERT_NE(joystick.Background(), nullptr);
    // The template gives the background only as a path; here it has been resolved to the object
    // itself.
    EXPECT_EQ(joystick.Background()->GetSceneObject().Name(), "Ring");
    Touch(PointerPhase::Down, {400, 400});
    // 300 pixels up is 150 units, three times the 50-unit radius of the ring, so the deflection is
    // cut to 1 and the handle stops at 50. The drag is exactly vertical, which lets the values be
    // compared without a tolerance.
    Touch(PointerPhase::Moved, {400, 700});
    EXPECT_EQ(joystick.Horizontal(), 0.0f);
    EXPECT_EQ(joystick.Vertical(), 1.0f);
    EXPECT_EQ(joystick.Handle()->AnchoredPosition(), engine::Vector2(0, 50));
    Touch(PointerPhase::Up, {400, 700});
    EXPECT_FALSE(joystick.Background()->GetSceneObject().ActiveSelf());

    // The button's centre: (470, 810) units, (940, 1620) pixels.
    Touch(PointerPhase::Down, {940, 1620});
    Touch(PointerPhase::Up, {940, 1620});
    // One press and release makes one call, with the 3 from the template.
    EXPECT_EQ(hud->GetComponent<Tally>()->total, 3);
    // The click also leaves the button as the event system's selected object.
    EXPECT_EQ(Events().SelectedObject(), &next.GetSceneObject());
}

} // namespace
