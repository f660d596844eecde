/*
 * Parses JSON input scripts and plays them into a world's input queue. Each entry gives its moment
 * by frame or by game seconds and holds a pointer event in fractions of the screen or a stick
 * deflection. The first tests cover parsing, defaults and the wording of errors, which Describe
 * prefixes with a file name. The player tests then call PushDue before every world step, because a
 * step delivers what is queued by then, and check order, timing and the conversion to pixels.
 */
#include "engine/input/InputScript.h"

#include "tests/support/NeverBlocks.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/WorldFixture.h"

#include <fmt/format.h>
#include <fstream>
#include <gmock/gmock.h>
#include <sys/stat.h>

using engine::InputScript;
using engine::InputScriptPlayer;
using engine::PointerEvent;
using engine::PointerKind;
using engine::PointerPhase;
using testing::HasSubstr;

namespace {

// Uses EXPECT because ASSERT needs a function that returns void. After a failure the caller gets
// an empty script, so it must check the number of entries before it indexes them.
InputScript Parsed(const std::string& text) {
    InputScript::ParseResult result = InputScript::Parse(text);
    EXPECT_TRUE(result) << result.Error().Describe("script.json");
    // Value is called on an rvalue so that the script can be moved out of the result.
    return result ? std::move(result).Value() : InputScript{};
}

TEST(InputScriptTest, ReadsPointerAndStickEntriesWithTheirDefaults) {
    // Entries are not sorted by time: the last one is due at 0 seconds, yet it must stay last.
    // Optional fields are left out in some entries and given in others to show both the default
    // and the override.
    const InputScript script = Parsed(R"({"description": "steer up, let go", "events": [
        {"frame": 3, "pointer": "down", "position": [0.5, 0.25]},
        {"seconds": 1.5, "pointer": "move", "position": [1, 0], "id": 2},
        {"frame": 9, "pointer": "up", "position": [0, 1], "kind": "mouse", "button": "right"},
        {"frame": 10, "pointer": "cancel", "position": [0, 0]},
        {"seconds": 0, "stick": [-1, 0.5]}
    ]})");
    // Stops the test here on a wrong count, since the lines below index up to 4.
    ASSERT_EQ(script.Entries().size(), 5u);
    const auto& down = std::get<engine::ScriptedPointer>(script.Entries()[0].event);
    EXPECT_EQ(script.Entries()[0].frame, 3);
    // An entry has either a frame or a time, so the other one stays empty.
    EXPECT_FALSE(script.Entries()[0].seconds);
    // Kind and id were not written: touch and finger 0 are the defaults.
    EXPECT_EQ(down.kind, PointerKind::Touch);
    EXPECT_EQ(down.phase, PointerPhase::Down);
    EXPECT_EQ(down.id, 0);
    // Still a fraction of the screen; pixels come in only when the script is played.
    EXPECT_EQ(down.position, engine::Vector2(0.5f, 0.25f));
    const auto& move = std::get<engine::ScriptedPointer>(script.Entries()[1].event);
    EXPECT_EQ(script.Entries()[1].seconds, 1.5);
    EXPECT_EQ(move.phase, PointerPhase::Moved);
    EXPECT_EQ(move.id, 2);
    const auto& up = std::get<engine::ScriptedPointer>(script.Entries()[2].event);
    EXPECT_EQ(up.kind, PointerKind::Mouse);
    EXPECT_EQ(up.button, engine::MouseButton::Right);
    EXPECT_EQ(std::get<engine::ScriptedPointer>(script.Entries()[3].event).phase, PointerPhase::Cancelled);
    // Stick values run from -1 to 1, whereas pointer positions run from 0 to 1.
    EXPECT_EQ(std::get<engine::ScriptedStick>(script.Entries()[4].event).deflection,
              engine::Vector2(-1.0f, 0.5f));
}

// Each broken script names the entry and the field at fault.
TEST(InputScriptTest, MalformedScriptsNameTheEntryAndTheField) {
    struct Case {
        // A std::string and not a char pointer, because one case has a NUL byte in its middle and
        // a pointer would end the text there.
        std::string text;
        const char* described;
    };
    const std::string ok = R"("pointer": "down", "position": [0.5, 0.5])";
    // Cases go from the whole text to the object's keys and then to single fields. `{"events":
    // []}` is 14 characters long, so the NUL after it is at column 15; the text behind it must not
    // be ignored. A repeated key is an error, not a silent choice of the last value.
    // 18446744073709551615 fits an unsigned 64-bit number but is no valid frame. Some fields
    // depend on others: a button needs the mouse, the mouse takes no id, and a stick entry takes
    // no position.
    const Case cases[] = {
        {"", "line 1"},
        {"[1, 2]", "s.json: expected an object"},
        {std::string(R"({"events": []})") + '\0' + "garbage", "line 1, column 15: a NUL byte"},
        {R"({"events": [], "events": [{"frame": 0, "stick": [0, 1]}]})",
         "/events: line 1, column 23: a key is repeated"},
        {R"({"events": [{"frame": 0, "frame": 9, "stick": [0, 1]}]})", "/events/0/frame: line 1, column 32"},
        {R"({"events": {}})", "/events: expected a list"},
        {R"({})", "/events: expected a list"},
        {R"({"events": [], "speed": 2})", "/speed: unknown key"},
        {R"({"events": [], "description": 4})", "/description: expected a string"},
        {R"({"events": [7]})", "entry 0 (/events/0): expected an object"},
        {R"({"events": [{"pointer": "down", "position": [0.5, 0.5]}]})",
         "entry 0 (/events/0): expected exactly one of \"frame\" and \"seconds\""},
        {R"({"events": [{"frame": 1, "seconds": 1, "pointer": "down", "position": [0.5, 0.5]}]})",
         "entry 0 (/events/0): expected exactly one of \"frame\" and \"seconds\""},
        {R"({"events": [{"frame": -1, "pointer": "down", "position": [0.5, 0.5]}]})",
         "entry 0 (/events/0/frame): expected a whole number"},
        {R"({"events": [{"frame": 1.5, "pointer": "down", "position": [0.5, 0.5]}]})", "/events/0/frame"},
        {R"({"events": [{"frame": 18446744073709551615, "pointer": "down", "position": [0.5, 0.5]}]})",
         "/events/0/frame"},
        {R"({"events": [{"frame": "3", "pointer": "down", "position": [0.5, 0.5]}]})", "/events/0/frame"},
        {R"({"events": [{"seconds": -0.5, "pointer": "down", "position": [0.5, 0.5]}]})",
         "entry 0 (/events/0/seconds): expected a finite number"},
        {R"({"events": [{"frame": 0, "stick": [0, 0]}, {"frame": 1, "pointer": "press", "position": [0, 0]}]})",
         "entry 1 (/events/1/pointer): expected one of \"down\", \"move\", \"up\", \"cancel\""},
        {R"({"events": [{"frame": 1, "pointer": "down"}]})",
         "entry 0 (/events/0/position): a pointer entry needs"},
        {R"({"events": [{"frame": 1, "pointer": "down", "position": [0.5]}]})",
         "(/events/0/position): expected [x, y], each a number from 0 to 1"},
        {R"({"events": [{"frame": 1, "pointer": "down", "position": [1.5, 0]}]})", "/events/0/position"},
        {R"({"events": [{"frame": 1, "pointer": "down", "position": [0, null]}]})", "/events/0/position"},
        {R"({"events": [{"frame": 1, "pointer": "down", "position": [0, 0], "kind": "pen"}]})",
         "/events/0/kind): expected one of \"touch\", \"mouse\""},
        {R"({"events": [{"frame": 1, "pointer": "down", "position": [0, 0], "id": 10}]})",
         "/events/0/id): expected a finger id from 0 to 9"},
        {R"({"events": [{"frame": 1, "pointer": "down", "position": [0, 0], "kind": "mouse", "id": 1}]})",
         "/events/0/id): the mouse has no finger id"},
        {R"({"events": [{"frame": 1, "pointer": "down", "position": [0, 0], "button": "left"}]})",
         "/events/0/button): only mouse entries"},
        {R"({"events": [{"frame": 1, "pointer": "down", "position": [0, 0], "kind": "mouse", "button": 1}]})",
         "/events/0/button): expected one of"},
        {R"({"events": [{"frame": 1, "stick": [0, 0], "pointer": "down", "position": [0, 0]}]})",
         "entry 0 (/events/0): expected exactly one of \"pointer\" and \"stick\""},
        {R"({"events": [{"frame": 1}]})", "expected exactly one of \"pointer\" and \"stick\""},
        {R"({"events": [{"frame": 1, "stick": [0, -1.01]}]})",
         "/events/0/stick): expected [x, y], each a number from -1 to 1"},
        {R"({"events": [{"frame": 1, "stick": [0, 0], "position": [0, 0]}]})",
         "(/events/0/position): belongs to pointer entries"},
        {R"({"events": [{"frame": 1, "stick": [0, 0], "hold": 2}]})",
         "entry 0 (/events/0/hold): unknown key"},
    };
    for (const Case& c : cases) {
        const InputScript::ParseResult result = InputScript::Parse(c.text);
        // Ends the test at the first script that is accepted, since there is no error to describe
        // after that.
        ASSERT_FALSE(result) << c.text;
        EXPECT_THAT(result.Error().Describe("s.json"), HasSubstr(c.described)) << c.text;
        // Checked separately, as the substring above may match anywhere and would not notice a
        // missing file name.
        EXPECT_THAT(result.Error().Describe("s.json"), testing::StartsWith("s.json: ")) << c.text;
    }
}

// Read as the progress file is: never blocked on a FIFO, never read past the limit.
TEST(InputScriptTest, AFileThatCannotBeReadIsAnErrorOfTheWholeFile) {
    testing_support::TemporaryDirectory dir;
    const std::filesystem::path fifo = dir / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path large = dir / "large.json";
    // Unfinished JSON on purpose: if the size were not checked first, the message would be about
    // syntax and lack "more than".
    std::ofstream(large) << R"({"events": [)";
    // One byte beyond the limit, the smallest size that has to be refused.
    std::filesystem::resize_file(large, InputScript::MaximumFileBytes + 1);
    const std::pair<std::filesystem::path, const char*> cases[] = {{dir / "missing.json", "No such file"},
                                                                   {dir.Path(), "it is a directory"},
                                                                   {fifo, "it is a FIFO"},
                                                                   {large, "more than"}};
    for (const auto& [path, cause] : cases) {
        testing_support::ExpectNeverBlocksOn(fifo, [&, &path = path, &cause = cause] {
            const InputScript::ParseResult result = InputScript::Load(path);
            ASSERT_FALSE(result) << path;
            // No entry number is set, because the fault lies with the file and not with one of its
            // entries.
            EXPECT_FALSE(result.Error().entry);
            EXPECT_THAT(result.Error().Describe("x.json"),
                        testing::AllOf(testing::StartsWith("x.json: cannot be read ("), HasSubstr(cause)));
        });
    }
    // The counterpart to the failures: a small regular file in the same folder loads, so the
    // refusals above are not caused by the folder.
    std::ofstream(dir / "ok.json") << R"({"events": [{"frame": 0, "stick": [0, 1]}]})";
    const InputScript::ParseResult ok = InputScript::Load(dir / "ok.json");
    ASSERT_TRUE(ok) << ok.Error().Describe("ok.json");
    EXPECT_EQ(ok->Entries().size(), 1u);
}

// Plays a script into a world's queue as the app does: before each frame,
// with the frame's index and the game time passed so far.
class InputScriptPlayerTest : public testing_support::WorldFixture {
protected:
    // "frame: event" for every event delivered, frames of `frameSeconds` each.
    std::vector<std::string> Play(const std::string& text, int frames, float frameSeconds = 0.1f) {
        // The player keeps its place in the script between calls, so one player has to serve the
        // whole run.
        InputScriptPlayer player(Parsed(text));
        engine::Input& input = engine::Input::Of(*world);
        std::vector<std::string> delivered;
        // Game time at the start of the coming frame: 0 for frame 0, then the sum of the steps
        // taken. A timed entry is therefore delivered in the first frame that starts at or after
        // its time.
        double passed = 0.0;
        for (int frame = 0; frame < frames; ++frame) {
            // Pushed before the step so that the events belong to this same frame. The 200 by 100
            // screen turns the position (0.5, 0.25) into (100, 25).
            player.PushDue(input, frame, passed, {200.0f, 100.0f});
            world->Step(frameSeconds);
            // Taken from the world's clock and not from frameSeconds, so time scaling would count.
            passed += world->GetTime().DeltaTime();
            for (const engine::InputEvent& event : input.FrameEvents()) {
                delivered.push_back(std::to_string(frame) + ": " + Describe(event));
            }
        }
        // Fails if `frames` is too small for the script, so that a short run cannot pass for a
        // complete one.
        EXPECT_TRUE(player.Finished());
        return delivered;
    }

    // Enums are printed as their numbers, so the expected strings depend on the declaration order:
    // phase 0 is down, 1 is moved and 2 is up.
    static std::string Describe(const engine::InputEvent& event) {
        if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
            return fmt::format("{} {} {} ({}, {})", pointer->kind == PointerKind::Touch ? "touch" : "mouse",
                               static_cast<int>(pointer->phase), pointer->id, pointer->position.x,
                               pointer->position.y);
        }
        // Scripts produce only pointer and axis events. Any other type would make std::get throw
        // and fail the test.
        const auto& axis = std::get<engine::GamepadAxisEvent>(event);
        return fmt::format("axis {} {}", static_cast<int>(axis.axis), axis.value);
    }
};

TEST_F(InputScriptPlayerTest, EntriesArriveAtTheirFrameOrTimeInPixels) {
    // With steps of 0.1 seconds, frame 2 starts at 0.2 and frame 3 at 0.3, so the entry for 0.25
    // arrives in frame 3.
    const auto delivered = Play(R"({"events": [
        {"frame": 0, "pointer": "down", "position": [0.5, 0.25]},
        {"seconds": 0.25, "pointer": "move", "position": [1, 1]},
        {"frame": 5, "stick": [0.5, -1]},
        {"frame": 5, "pointer": "up", "position": [0, 0]}
    ]})",
                                8);
    // One stick entry becomes two events, x on axis 0 and then y on axis 1, and both come before
    // the pointer entry written below it.
    EXPECT_THAT(delivered, testing::ElementsAre("0: touch 0 0 (100, 25)", "3: touch 1 0 (200, 100)",
                                                "5: axis 0 0.5", "5: axis 1 -1", "5: touch 2 0 (0, 0)"));
}

// The file's order is the delivery order: an entry whose moment has come
// waits for the entries written above it.
TEST_F(InputScriptPlayerTest, AnEntryNeverOvertakesTheOneAboveIt) {
    // Frame 3 starts at 0.3 and frame 4 at 0.4, so the first entry comes in frame 4. The second
    // was due at frame 1 but follows it there, while the third still waits for its own frame, 6.
    const auto delivered = Play(R"({"events": [
        {"seconds": 0.35, "pointer": "down", "position": [0, 0]},
        {"frame": 1, "pointer": "up", "position": [0, 0]},
        {"frame": 6, "pointer": "down", "position": [0, 0], "kind": "mouse"}
    ]})",
                                8);
    EXPECT_THAT(delivered,
                testing::ElementsAre("4: touch 0 0 (0, 0)", "4: touch 2 0 (0, 0)", "6: mouse 0 0 (0, 0)"));
}

// A frozen clock holds back timed entries but not those given by frame.
TEST_F(InputScriptPlayerTest, TimedEntriesFollowGameTimeNotFrames) {
    // With a time scale of 0 the world still steps through frames, but game time stands still.
    world->GetTime().SetTimeScale(0.0f);
    // The second entry would return the stick to the middle, so the axis value at the end tells
    // whether it was delivered.
    InputScriptPlayer player(Parsed(R"({"events": [
        {"frame": 2, "stick": [1, 0]},
        {"seconds": 0.01, "stick": [0, 0]}
    ]})"));
    engine::Input& input = engine::Input::Of(*world);
    for (int frame = 0; frame < 10; ++frame) {
        // The game time passed is a constant 0 to match the frozen clock, while the frame index
        // goes on and releases the first entry at frame 2.
        player.PushDue(input, frame, 0.0, {200.0f, 100.0f});
        world->Step(0.1f);
    }
    // The stick keeps its deflection from frame 2 to the end, as no later event resets it.
    EXPECT_FLOAT_EQ(input.Axis(engine::GamepadAxis::LeftX), 1.0f);
    // The entry for 0.01 seconds is still waiting. One 0.1 second step of running game time would
    // have been enough to make it due.
    EXPECT_FALSE(player.Finished());
}

} // namespace
