/*
 * Saves, loads, parses and replays input recordings, each a seed, a starting screen, a length and
 * a sparse list of frames. Add keeps a frame only if it brings events, a new step or a new screen;
 * InputReplayer fills the gaps by holding the last step and screen. Parse reads either one JSON
 * document or a header line followed by a line per entry, and its errors name the place at fault.
 * The replay tests keep one order per frame: PushDue, inspect the queue, then BeginFrame to empty
 * it.
 */
#include "engine/input/InputRecording.h"
#include "engine/core/World.h"
#include "tests/support/NeverBlocks.h"
#include "tests/support/TemporaryDirectory.h"

#include <cstring>
#include <fstream>
#include <sys/stat.h>

#include <gmock/gmock.h>

namespace {

using engine::InputEvent;
using engine::InputRecording;

// Every kind of event, with values a text round trip could bend (a position
// that is no short decimal, a negative zero axis).
std::vector<InputEvent> EveryKind() {
    // 1.0f / 3.0f has no finite decimal form, so it survives only if enough digits are written. A
    // new event type needs a sample here and a branch in SameBits.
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
            engine::GamepadButtonEvent{engine::GamepadButton::RightShoulder, true},
            engine::FocusEvent{false}};
}

// Compares floats by their bytes, since -0.0f == 0.0f is true and would hide a lost sign.
// Comparing the variant index first is what lets the later std::get calls on b succeed: both
// events hold the same type from there on.
bool SameBits(const InputEvent& a, const InputEvent& b) {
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
    if (const auto* focus = std::get_if<engine::FocusEvent>(&a)) {
        return focus->focused == std::get<engine::FocusEvent>(b).focused;
    }
    // The four other types have returned by now, so both events must be gamepad buttons. A type
    // without its own branch would make std::get throw here.
    const auto& button = std::get<engine::GamepadButtonEvent>(a);
    const auto& other = std::get<engine::GamepadButtonEvent>(b);
    return button.button == other.button && button.pressed == other.pressed;
}

TEST(InputRecordingTest, ASavedRecordingReadsBackBitForBitAndReplaysAtItsFramesStepsAndScreens) {
    InputRecording recording;
    // The largest 32-bit unsigned value: going through a signed int or a float on the way would
    // change it.
    recording.seed = 4294967295u;
    // Set before the first Add, because frames are compared with this screen until an entry
    // changes it.
    recording.screen = {540, 960};
    // A recording starts out with the fixed step and its own screen, so a first frame that matches
    // both and has no events adds nothing.
    EXPECT_FALSE(recording.Add(0, engine::FixedFrameSeconds, {540, 960}, {})) << "nothing new happened";
    EXPECT_TRUE(recording.Add(2, engine::FixedFrameSeconds, {540, 960}, EveryKind()));
    // The step alone earns an entry. Frame 4 repeats it and is dropped, as the comparison is with
    // the last step kept and no longer with the fixed one.
    EXPECT_TRUE(recording.Add(3, 0.0171234f, {540, 960}, {})) << "a new step";
    EXPECT_FALSE(recording.Add(4, 0.0171234f, {540, 960}, {}));
    EXPECT_TRUE(recording.Add(9, 0.0171234f, {600, 900}, {engine::KeyEvent{engine::Key::Escape, true}}));
    // One past the last entry's frame, 9, which is the smallest length Parse accepts for these
    // entries.
    recording.length = 10;
    testing_support::TemporaryDirectory folder;
    const engine::Result<void> saved = recording.Save(folder.Path() / "run.json");
    ASSERT_TRUE(saved) << saved.Error().message;

    const engine::Result<InputRecording> read = InputRecording::Load(folder.Path() / "run.json");
    ASSERT_TRUE(read) << read.Error().message;
    EXPECT_EQ(read->seed, recording.seed);
    EXPECT_EQ(read->screen, recording.screen);
    EXPECT_EQ(read->length, 10);
    EXPECT_TRUE(read->finished);
    // Five Add calls, two of them dropped, leave the entries for frames 2, 3 and 9.
    ASSERT_EQ(read->frames.size(), 3u);
    const std::vector<InputEvent> kinds = EveryKind();
    // Checked before the loop, which would otherwise index past a shorter list.
    ASSERT_EQ(read->frames[0].events.size(), kinds.size());
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        EXPECT_TRUE(SameBits(read->frames[0].events[index], kinds[index])) << "event " << index;
    }

    engine::World world;
    engine::Input input(world);
    engine::InputReplayer replayer(*read);
    std::vector<std::size_t> queuedPerFrame;
    std::vector<float> steps;
    std::vector<int> widths;
    // Runs two frames beyond the length of 10 to show that the replayer then queues nothing more
    // and keeps its last step and screen.
    for (long frame = 0; frame < 12; ++frame) {
        // Without a target screen the positions stay as recorded and the returned screen is the
        // one in force at that frame.
        const engine::ReplayedFrame due = replayer.PushDue(input, frame);
        queuedPerFrame.push_back(input.Queued().size());
        steps.push_back(due.step);
        widths.push_back(due.screen.width);
        // Empties the queue, so the next count covers one frame's events and not a running total.
        input.BeginFrame();
    }
    // The nine events of EveryKind come at frame 2 and the Escape key at frame 9. Frame 3 has an
    // entry too, but it carries only a step.
    EXPECT_THAT(queuedPerFrame, testing::ElementsAre(0, 0, kinds.size(), 0, 0, 0, 0, 0, 0, 1, 0, 0));
    const float fixed = engine::FixedFrameSeconds;
    // The fixed step lasts through frame 2, and the entry at frame 3 sets the one used from there
    // on. Exact comparison is right because the step must come back from the file without
    // rounding.
    EXPECT_THAT(steps,
                testing::ElementsAre(fixed, fixed, fixed, 0.0171234f, 0.0171234f, 0.0171234f, 0.0171234f,
                                     0.0171234f, 0.0171234f, 0.0171234f, 0.0171234f, 0.0171234f))
        << "a step holds bit for bit until the next entry changes it";
    // The new width starts at frame 9 itself, not one frame later.
    EXPECT_THAT(widths, testing::ElementsAre(540, 540, 540, 540, 540, 540, 540, 540, 540, 600, 600, 600));
}

// A window of another size than the recorded screen gets the positions where they fall on its own.
TEST(InputRecordingTest, AReplayScalesPointerPositionsToTheScreenItPlaysOn) {
    InputRecording recording;
    recording.screen = {500, 1000};
    recording.Add(
        0, engine::FixedFrameSeconds, {500, 1000},
        {engine::PointerEvent{engine::PointerKind::Touch, engine::PointerPhase::Down, 0, {250.0f, 100.0f}},
         engine::KeyEvent{engine::Key::A, true}});
    // This entry changes the recorded screen, so its position has to be scaled from 1000 wide.
    // Scaled from the first 500 it would land at x = 1000.
    recording.Add(
        1, engine::FixedFrameSeconds, {1000, 1000},
        {engine::PointerEvent{engine::PointerKind::Touch, engine::PointerPhase::Up, 0, {500.0f, 100.0f}}});
    engine::World world;
    engine::Input input(world);
    engine::InputReplayer replayer(recording);
    std::vector<engine::Vector2> positions;
    for (long frame = 0; frame < 2; ++frame) {
        // Each axis is scaled separately. Frame 0 gives 250 / 500 * 1000 = 500 and 100 / 1000 *
        // 500 = 50; frame 1 gives 500 / 1000 * 1000 = 500 and again 50.
        replayer.PushDue(input, frame, engine::ScreenSize{1000, 500});
        for (const InputEvent& event : input.Queued()) {
            // The key event in frame 0 has no position and is passed over; it shares the entry to
            // show that mixed events are handled.
            if (const auto* pointer = std::get_if<engine::PointerEvent>(&event)) {
                positions.push_back(pointer->position);
            }
        }
        input.BeginFrame();
    }
    EXPECT_THAT(positions,
                testing::ElementsAre(engine::Vector2{500.0f, 50.0f}, engine::Vector2{500.0f, 50.0f}));
}

// Files written before each frame's step was kept: one document, every step a fixed frame.
TEST(InputRecordingTest, TheOlderSingleDocumentFormIsStillRead) {
    // No "format" key marks this form. The screen is written as 540.0 and 960.0, which count as
    // whole numbers, unlike the 540.5 refused further down.
    const engine::Result<InputRecording> read = InputRecording::Parse(
        R"({"seed": 7, "screen": [540.0, 960.0], "length": 812, "frames": [
             {"frame": 3, "events": [{"key": "W", "pressed": true}]},
             {"frame": 5, "events": [{"axis": "LeftX", "value": 0.5}]}]})");
    ASSERT_TRUE(read) << read.Error().message;
    EXPECT_EQ(read->seed, 7u);
    EXPECT_EQ(read->screen, (engine::ScreenSize{540, 960}));
    EXPECT_EQ(read->length, 812);
    ASSERT_EQ(read->frames.size(), 2u);
    EXPECT_EQ(read->frames[1].frame, 5);
    EXPECT_EQ(read->frames[1].step, engine::FixedFrameSeconds);
    // An entry that names no screen takes over the one in force, here the starting screen.
    EXPECT_EQ(read->frames[1].screen, read->screen);
}

// What a run that was killed leaves: every finished line stands, a half-written last one is left out.
TEST(InputRecordingTest, ARecordingCutShortPlaysUpToItsLastWholeEntry) {
    // Ends in a newline, so all three lines are complete and whatever is appended begins a fourth.
    const std::string lines = "{\"format\": 2, \"seed\": 3, \"screen\": [540, 960]}\n"
                              "{\"frame\": 4, \"events\": [{\"key\": \"W\", \"pressed\": true}]}\n"
                              "{\"frame\": 9, \"step\": 0.02}\n";
    // Both texts must give the same result: the torn entry for frame 12 adds neither an entry nor
    // length.
    for (const std::string& text : {lines, lines + "{\"frame\": 12, \"events\": [{\"key\": \"W\", \"pre"}) {
        const engine::Result<InputRecording> read = InputRecording::Parse(text);
        ASSERT_TRUE(read) << read.Error().message;
        EXPECT_FALSE(read->finished);
        // With no length line the length comes from the last whole entry: frame 9 makes 10 frames.
        EXPECT_EQ(read->length, 10);
        ASSERT_EQ(read->frames.size(), 2u);
        // Frame 9 has a step and no events, and still counts as an entry.
        EXPECT_EQ(read->frames[1].step, 0.02f);
    }
    // The torn text is now followed by a newline and another line, so it is damage in the middle
    // and not an interrupted write. The whole text is refused, even though the lines before it are
    // good.
    const engine::Result<InputRecording> cut =
        InputRecording::Parse(lines + "{\"frame\": 12, \"pre\n{\"length\": 20}\n");
    ASSERT_FALSE(cut) << "only the last line may be cut off";
    EXPECT_THAT(cut.Error().message, testing::HasSubstr("line 4: line 1, column"));
}

// Read as the progress file is: never blocked on a FIFO, never read past the limit.
TEST(InputRecordingTest, AFileThatIsNotASmallRegularFileCannotBeRead) {
    testing_support::TemporaryDirectory dir;
    const std::filesystem::path fifo = dir / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path large = dir / "large.json";
    std::ofstream(large) << "{\"format\": 2, \"seed\": 3, \"screen\": [540, 960]}\n";
    // Growing the file pads it with zero bytes to one byte over the limit. The header is valid, so
    // the expected "more than" can come only from the size check and not from the parser.
    std::filesystem::resize_file(large, InputRecording::MaximumFileBytes + 1);
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {dir.Path(), "it is a directory"}, {fifo, "it is a FIFO"}, {large, "more than"}};
    for (const auto& [path, cause] : cases) {
        testing_support::ExpectNeverBlocksOn(fifo, [&, &path = path, &cause = cause] {
            const engine::Result<InputRecording> read = InputRecording::Load(path);
            // ASSERT returns from this lambda only, so the cases after a failed one still run.
            ASSERT_FALSE(read);
            EXPECT_THAT(read.Error().message,
                        testing::AllOf(testing::StartsWith("cannot be read ("), testing::HasSubstr(cause)));
        });
    }
}

// One broken recording and a part of the message it must cause. The pointers refer to string
// literals, which outlive the test registration that stores them.
struct Malformed {
    // Becomes the end of the test's name, so it has to be unique in the table and made of letters
    // and digits.
    const char* name;
    const char* text;
    // Matched as a substring: it pins down the place and the start of the reason, leaving the rest
    // of the wording free.
    const char* problem;
};

class MalformedRecordingTest : public testing::TestWithParam<Malformed> {};

// Goes through Parse, not Load, so no file is involved and the message starts with the fault
// itself.
TEST_P(MalformedRecordingTest, IsRefusedNamingWhereAndWhat) {
    const engine::Result<InputRecording> read = InputRecording::Parse(GetParam().text);
    ASSERT_FALSE(read);
    EXPECT_THAT(read.Error().message, testing::HasSubstr(GetParam().problem));
}

// Many rows sit just past a limit. Seed 4294967296 is one above 32 bits. Length may be at most
// 600000000 and must lie past the last entry, so frame 600000000 is already too late and length 4
// fails with an entry at frame 4. A second entry at frame 4 fails because frames must rise
// strictly. Values such as 1e300 must be refused before they are converted to an integer. Rows in
// the line form expect a "line N: " prefix; single documents give the bare path.
INSTANTIATE_TEST_SUITE_P(
    Recordings, MalformedRecordingTest,
    testing::Values(
        Malformed{"NotJson", "{", "line 1"},
        Malformed{"NoSeed", R"({"screen": [1, 1], "frames": []})", "expected a field \"seed\""},
        Malformed{"SeedTooLarge", R"({"seed": 4294967296, "screen": [1, 1], "frames": []})", "/seed"},
        Malformed{"NoScreen", R"({"seed": 1, "screen": [0, 5], "frames": []})", "/screen"},
        Malformed{"ScreenBeyondEveryWindow", R"({"seed": 1, "screen": [1e10, 960], "frames": []})",
                  "/screen/0: expected [width, height], each a whole number of pixels from 1 to 16384"},
        Malformed{"ScreenNotWhole", R"({"seed": 1, "screen": [540.5, 960], "frames": []})", "/screen/0"},
        Malformed{
            "LengthBeyondTheLongestRun", R"({"seed": 1, "screen": [1, 1], "length": 1e15, "frames": []})",
            "/length: expected a whole number of frames past the last entry's frame, at most 600000000"},
        Malformed{"LineFormLengthBeyondTheLongestRun",
                  "{\"format\": 2, \"seed\": 1, \"screen\": [1, 1]}\n{\"length\": 600000001}\n",
                  "line 2: /length: expected a whole number"},
        Malformed{"AnotherFormat", "{\"format\": 3, \"seed\": 1, \"screen\": [1, 1]}\n",
                  "line 1: /format: expected 2"},
        Malformed{"StepTooLong",
                  "{\"format\": 2, \"seed\": 1, \"screen\": [1, 1]}\n{\"frame\": 0, \"step\": 0.5}\n",
                  "line 2: /step: expected a time step from 0 to 0.25 seconds"},
        Malformed{"ScreenChangedToNothing",
                  "{\"format\": 2, \"seed\": 1, \"screen\": [1, 1]}\n{\"frame\": 0, \"screen\": [0, 1]}\n",
                  "line 2: /screen/0"},
        Malformed{"UnknownKeyOfAnEntry",
                  "{\"format\": 2, \"seed\": 1, \"screen\": [1, 1]}\n{\"frame\": 0, \"speed\": 2}\n",
                  "line 2: /speed: unknown key"},
        Malformed{"EventOfALine",
                  "{\"format\": 2, \"seed\": 1, \"screen\": [1, 1]}\n{\"frame\": 0, \"events\": [{\"key\": "
                  "\"F13\", \"pressed\": true}]}\n",
                  "line 2: /events/0/key"},
        Malformed{"FocusNotAFlag",
                  "{\"format\": 2, \"seed\": 1, \"screen\": [1, 1]}\n{\"frame\": 0, \"events\": [{\"focus\": "
                  "1}]}\n",
                  "line 2: /events/0/focus: expected true or false"},
        Malformed{"LinesAfterTheLength",
                  "{\"format\": 2, \"seed\": 1, \"screen\": [1, 1]}\n{\"length\": 5}\n{\"frame\": 7}\n",
                  "line 3: expected nothing after the line with the length"},
        Malformed{"FramePastTheLongestRun",
                  "{\"format\": 2, \"seed\": 1, \"screen\": [1, 1]}\n{\"frame\": 600000000}\n",
                  "line 2: /frame"},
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
