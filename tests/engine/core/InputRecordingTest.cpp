/*
 * Saves a recording of input, loads it again and replays it, checking that neither the values nor
 * the frames change on the way. One list of events serves as both the data written and the
 * expectation, and SameBits compares the two event by event. The loaded recording then feeds a
 * replayer, whose output is counted frame by frame in an input queue. A table of broken texts
 * checks that parsing fails with a message pointing at the faulty place.
 */
#include "engine/core/InputRecording.h"
#include "engine/core/World.h"
#include "tests/support/TemporaryDirectory.h"

#include <cstring>

#include <gmock/gmock.h>

namespace {

using engine::InputEvent;
using engine::InputRecording;

// Every kind of event, with values a text round trip could bend (a position
// that is no short decimal, a negative zero axis).
std::vector<InputEvent> EveryKind() {
    return {engine::PointerEvent{
                engine::PointerKind::Touch, engine::PointerPhase::Down, 3, {270.1234567f, 1.0f / 3.0f}},
            engine::PointerEvent{engine::PointerKind::Mouse,
                                 engine::PointerPhase::Moved,
                                 0,
                                 {0.0f, 959.5f},
                                 engine::MouseButton::Middle},
            engine::KeyEvent{engine::Key::W, true},
            engine::KeyEvent{engine::Key::Digit7, false},
            engine::KeyEvent{engine::Key::RightShift, true},
            engine::GamepadAxisEvent{engine::GamepadAxis::LeftTrigger, -0.0f},
            engine::GamepadAxisEvent{engine::GamepadAxis::LeftY, 0.7071068f},
            engine::GamepadButtonEvent{engine::GamepadButton::RightShoulder, true}};
}

// Compares floats by their bytes, because == calls 0.0 and -0.0 equal and would miss a sign lost
// in the file.
bool SameBits(const InputEvent& a, const InputEvent& b) {
    // Both variants must hold the same alternative from here on, or the std::get calls on b would
    // throw.
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* pointer = std::get_if<engine::PointerEvent>(&a)) {
        const auto& other = std::get<engine::PointerEvent>(b);
        return pointer->kind == other.kind && pointer->phase == other.phase && pointer->id == other.id &&
               std::memcmp(&pointer->position, &other.position, sizeof(pointer->position)) == 0 &&
               pointer->button == other.button;
    }
    if (const auto* key = std::get_if<engine::KeyEvent>(&a)) {
        return key->key == std::get<engine::KeyEvent>(b).key &&
               key->pressed == std::get<engine::KeyEvent>(b).pressed;
    }
    if (const auto* axis = std::get_if<engine::GamepadAxisEvent>(&a)) {
        const auto& other = std::get<engine::GamepadAxisEvent>(b);
        return axis->axis == other.axis && std::memcmp(&axis->value, &other.value, sizeof(float)) == 0;
    }
    // What remains is taken to be a gamepad button. A further kind of event needs its own branch
    // above, since this std::get would throw for it.
    const auto& button = std::get<engine::GamepadButtonEvent>(a);
    const auto& other = std::get<engine::GamepadButtonEvent>(b);
    return button.button == other.button && button.pressed == other.pressed;
}

TEST(InputRecordingTest, ASavedRecordingReadsBackBitForBitAndReplaysAtItsFrames) {
    InputRecording recording;
    // The largest 32-bit value, which a reader going through a signed 32-bit integer would not
    // preserve. The SeedTooLarge case below is one more.
    recording.seed = 4294967295u;
    recording.screen = {540.0f, 960.0f};
    // An empty list of events leaves no entry, so the three calls to Add give two frames, and
    // frames[0] is the one for frame 2.
    recording.Add(0, {});
    recording.Add(2, EveryKind());
    recording.Add(9, {engine::KeyEvent{engine::Key::Escape, true}});
    // The length counts frames, so an entry at frame 9 needs at least 10.
    recording.length = 10;
    testing_support::TemporaryDirectory folder;
    std::string error;
    ASSERT_TRUE(recording.Save(folder.Path() / "run.json", error)) << error;

    const std::optional<InputRecording> read = InputRecording::Load(folder.Path() / "run.json", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->seed, recording.seed);
    EXPECT_EQ(read->screen, recording.screen);
    EXPECT_EQ(read->length, 10);
    ASSERT_EQ(read->frames.size(), 2u) << "a frame without input is not kept";
    const std::vector<InputEvent> kinds = EveryKind();
    // Stops the test on a mismatch, because the loop indexes both lists with the same index.
    ASSERT_EQ(read->frames[0].events.size(), kinds.size());
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        EXPECT_TRUE(SameBits(read->frames[0].events[index], kinds[index])) << "event " << index;
    }

    engine::World world;
    // This input is made by hand rather than taken from the world, so the loop has to call its
    // BeginFrame itself.
    engine::Input input(world);
    engine::InputReplayer replayer(*read);
    std::vector<std::size_t> queuedPerFrame;
    // Runs two frames past the recorded length of 10 to show that nothing more is queued after the
    // end.
    for (long frame = 0; frame < 12; ++frame) {
        replayer.PushDue(input, frame);
        // Counted between PushDue and BeginFrame, while the events are still queued. BeginFrame
        // then takes them out, so the next count starts from zero.
        queuedPerFrame.push_back(input.Queued().size());
        input.BeginFrame();
    }
    EXPECT_THAT(queuedPerFrame, testing::ElementsAre(0, 0, kinds.size(), 0, 0, 0, 0, 0, 0, 1, 0, 0));
}

// One broken text. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores; the problem is a part of the expected message, not the whole of
// it.
struct Malformed {
    const char* name;
    const char* text;
    const char* problem;
};

class MalformedRecordingTest : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedRecordingTest, IsRefusedNamingWhereAndWhat) {
    std::string error;
    EXPECT_FALSE(InputRecording::Parse(GetParam().text, error));
    EXPECT_THAT(error, testing::HasSubstr(GetParam().problem));
}

// Most problems are given as a path into the document with list positions counted from zero, so
// /frames/1/frame is the second entry. Frame numbers must rise strictly: a repeated 4 is refused.
// A length of 4 with an entry at frame 4 is refused as well, since that entry needs a length of 5.
// The value 1e300 is a whole number but far beyond what an integer frame count can hold.
INSTANTIATE_TEST_SUITE_P(
    Recordings, MalformedRecordingTest,
    testing::Values(
        Malformed{"NotJson", "{", "line 1"},
        Malformed{"NoSeed", R"({"screen": [1, 1], "frames": []})", "expected a field \"seed\""},
        Malformed{"SeedTooLarge", R"({"seed": 4294967296, "screen": [1, 1], "frames": []})", "/seed"},
        Malformed{"NoScreen", R"({"seed": 1, "screen": [0, 5], "frames": []})", "/screen"},
        Malformed{
            "FramesOutOfOrder",
            R"({"seed": 1, "screen": [1, 1], "frames": [{"frame": 4, "events": []}, {"frame": 4, "events": []}]})",
            "/frames/1/frame"},
        Malformed{
            "UnknownPhase",
            R"({"seed": 1, "screen": [1, 1], "frames": [{"frame": 0, "events": [{"pointer": "hover", "kind": "touch", "id": 0, "position": [1, 1], "button": "left"}]}]})",
            "/frames/0/events/0/pointer: expected one of"},
        Malformed{
            "UnknownKey",
            R"({"seed": 1, "screen": [1, 1], "frames": [{"frame": 0, "events": [{"key": "F13", "pressed": true}]}]})",
            "/frames/0/events/0/key"},
        Malformed{"EndsBeforeItsLastEntry",
                  R"({"seed": 1, "screen": [1, 1], "length": 4, "frames": [{"frame": 4, "events": []}]})",
                  "/length: expected a whole number of frames past"},
        Malformed{"FramePastEveryCount",
                  R"({"seed": 1, "screen": [1, 1], "frames": [{"frame": 1e300, "events": []}]})",
                  "/frames/0/frame"},
        Malformed{"LengthNotWhole", R"({"seed": 1, "screen": [1, 1], "length": 2.5, "frames": []})",
                  "/length"},
        Malformed{"NoKindOfEvent",
                  R"({"seed": 1, "screen": [1, 1], "frames": [{"frame": 0, "events": [{}]}]})",
                  "expected one of \"pointer\""}),
    [](const testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

} // namespace
