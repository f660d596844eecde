/*
 * Keeps a run's input as a list of changes, writes it as lines of JSON, reads it back and replays
 * it. A frame is stored only when it differs from the state before it, and Add, EntryLine and
 * ReadLine must agree on what that state is: the previous entry, or the header's screen and
 * FixedFrameSeconds before the first. The readers throw RecordingRefused at the first problem and
 * Parse turns it into an Error. InputReplayer then walks the entries once, in order, as the frames
 * go by.
 */
#include "engine/input/InputRecording.h"

#include "engine/core/AtomicFile.h"
#include "engine/input/InputEventCodec.h"
#include "engine/json/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <initializer_list>
#include <string_view>

namespace engine {
namespace {

// The first line's "format": 2 is the line form; the older single document has none.
constexpr int LineFormat = 2;

// A whole number within [lowest, highest]; the bounds are checked before the
// cast, which would be undefined for larger values.
long WholeNumber(const Json& value, double lowest, double highest, const std::string& at,
                 const std::string& expected) {
    const double number = NumberAt(value, at);
    // Written as a negated "inside the range", so that a NaN, for which every comparison is false,
    // is refused as well.
    if (!(number >= lowest && number <= highest) || number != std::floor(number)) {
        throw RecordingRefused(at + ": " + expected);
    }
    return static_cast<long>(number);
}

// The lower bound of 1 matters beyond this check: PushDue divides by both sides of the recorded
// screen.
ScreenSize ReadScreen(const Json& value, const std::string& at) {
    const std::string expected = fmt::format(
        "expected [width, height], each a whole number of pixels from 1 to {}", MaximumScreenPixels);
    if (!value.is_array() || value.size() != 2) {
        throw RecordingRefused(at + ": " + expected);
    }
    return {static_cast<int>(WholeNumber(value[0], 1, MaximumScreenPixels, at + "/0", expected)),
            static_cast<int>(WholeNumber(value[1], 1, MaximumScreenPixels, at + "/1", expected))};
}

float ReadStep(const Json& value, const std::string& at) {
    const double step = NumberAt(value, at);
    // A step of exactly 0 is accepted. The check is made on the double, before it is narrowed to
    // float.
    if (!(step >= 0.0 && step <= LongestFrameSeconds)) {
        throw RecordingRefused(
            at + fmt::format(": expected a time step from 0 to {} seconds", LongestFrameSeconds));
    }
    return static_cast<float>(step);
}

// A frame number past `previous` and below the longest run.
long ReadFrame(const Json& value, long previous, const std::string& at) {
    // Entries must strictly rise: after frame 3 the lowest accepted is 4, so a duplicate is
    // refused, and a `previous` of -1 lets the first entry be frame 0. The upper bound leaves room
    // for a length one past the last frame.
    return WholeNumber(value, static_cast<double>(previous) + 1.0, MaximumRunFrames - 1, at,
                       fmt::format("expected a whole number above the previous entry's frame and below {}",
                                   MaximumRunFrames));
}

long ReadLength(const Json& value, const std::vector<InputRecording::Frame>& frames, const std::string& at) {
    // Frames count from 0, so a run whose last entry is frame 811 lasted at least 812 frames. With
    // no entries the -1 allows a length of 0.
    const double last = frames.empty() ? -1.0 : static_cast<double>(frames.back().frame);
    return WholeNumber(
        value, last + 1.0, MaximumRunFrames, at,
        fmt::format("expected a whole number of frames past the last entry's frame, at most {}",
                    MaximumRunFrames));
}

std::vector<InputEvent> ReadEvents(const Json& events, const std::string& at) {
    if (!events.is_array()) {
        throw RecordingRefused(at + ": expected an array");
    }
    std::vector<InputEvent> read;
    read.reserve(events.size());
    for (std::size_t index = 0; index < events.size(); ++index) {
        read.push_back(ReadInputEvent(events[index], at + "/" + std::to_string(index)));
    }
    return read;
}

// Refuses keys outside the list but not absent ones; those are left to RequiredField. A message
// about the whole object starts with a colon and one about a key with its path, which ReadLineForm
// relies on when it puts the line number in front.
void OnlyKeys(const Json& object, std::initializer_list<std::string_view> keys) {
    if (!object.is_object()) {
        throw RecordingRefused(": expected an object");
    }
    for (const auto& [key, value] : object.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            throw RecordingRefused("/" + key + ": unknown key");
        }
    }
}

std::uint32_t ReadSeed(const Json& document) {
    return static_cast<std::uint32_t>(WholeNumber(RequiredField(document, "seed", ""), 0, 4294967295.0,
                                                  "/seed", "expected a whole number from 0 to 4294967295"));
}

// The single document of earlier versions: every step FixedFrameSeconds, one screen.
InputRecording ReadOlderForm(const Json& document) {
    InputRecording recording;
    recording.seed = ReadSeed(document);
    recording.screen = ReadScreen(RequiredField(document, "screen", ""), "/screen");
    const Json& frames = RequiredField(document, "frames", "");
    if (!frames.is_array()) {
        throw RecordingRefused("/frames: expected an array");
    }
    for (std::size_t index = 0; index < frames.size(); ++index) {
        const std::string at = "/frames/" + std::to_string(index);
        InputRecording::Frame entry;
        entry.frame = ReadFrame(RequiredField(frames[index], "frame", at),
                                recording.frames.empty() ? -1 : recording.frames.back().frame, at + "/frame");
        // This form has one screen for the whole run, yet each entry gets a copy, because PushDue
        // scales by the entry's screen and not by the recording's.
        entry.screen = recording.screen;
        entry.events = ReadEvents(RequiredField(frames[index], "events", at), at + "/events");
        recording.frames.push_back(std::move(entry));
    }
    // Without a length it stays 0, not known, and the recording still counts as finished.
    if (document.contains("length")) {
        recording.length = ReadLength(document["length"], recording.frames, "/length");
    }
    return recording;
}

// One line of the line form after the first: an entry, or the last line with
// the length (then true).
bool ReadLine(const Json& line, InputRecording& recording) {
    // Tested before anything else, so a line that mixes "length" with an entry's keys is refused
    // by OnlyKeys and not read as an entry.
    if (line.is_object() && line.contains("length")) {
        OnlyKeys(line, {"length"});
        recording.length = ReadLength(line["length"], recording.frames, "/length");
        return true;
    }
    OnlyKeys(line, {"frame", "step", "screen", "events"});
    InputRecording::Frame entry;
    // Points into the vector, so it must not be used after the push_back below, which may move the
    // elements.
    const InputRecording::Frame* before = recording.frames.empty() ? nullptr : &recording.frames.back();
    entry.frame = ReadFrame(RequiredField(line, "frame", ""), before ? before->frame : -1, "/frame");
    // An absent step is inherited: if frame 0 has 0.0171 and frame 3 names none, frame 3 gets
    // 0.0171 as well. Storing the resolved value spares the replayer from looking back.
    entry.step = line.contains("step") ? ReadStep(line["step"], "/step")
                 : before              ? before->step
                                       : FixedFrameSeconds;
    entry.screen = line.contains("screen") ? ReadScreen(line["screen"], "/screen")
                   : before                ? before->screen
                                           : recording.screen;
    if (line.contains("events")) {
        entry.events = ReadEvents(line["events"], "/events");
    }
    recording.frames.push_back(std::move(entry));
    return false;
}

Json ReadLineJson(std::string_view text) {
    Result<Json, JsonReadError> read = ReadJson(text);
    if (!read) {
        throw RecordingRefused(": " + read.Error().Describe());
    }
    return std::move(read).Value();
}

// Goes through the text line by line. The caller must have seen that the first line is an object
// with a "format", which is subscripted here without a check.
InputRecording ReadLineForm(const std::string& text) {
    InputRecording recording;
    std::size_t number = 0;
    bool ended = false;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = std::string_view(text).substr(start, end - start);
        // True only for a last line without its newline. When the text ends in a newline, `start`
        // reaches its size and the loop stops without seeing an empty line.
        const bool cutShort = end == text.size();
        start = end + 1;
        ++number;
        try {
            if (ended) {
                throw RecordingRefused(": expected nothing after the line with the length");
            }
            if (number == 1) {
                const Json first = ReadLineJson(line);
                OnlyKeys(first, {"format", "seed", "screen"});
                // Equal bounds leave LineFormat as the only value that passes; the call is made
                // for its error alone.
                WholeNumber(
                    first["format"], LineFormat, LineFormat, "/format",
                    fmt::format("expected {} (a recording made by another version of the game)", LineFormat));
                recording.seed = ReadSeed(first);
                recording.screen = ReadScreen(RequiredField(first, "screen", ""), "/screen");
                continue;
            }
            // The last line of a run that was killed while writing it: the lines before it stand.
            const Result<Json, JsonReadError> read = ReadJson(line);
            // Only a line that is not valid JSON is dropped. A last line that is complete but
            // lacks its newline is read like the others, so a length written that way still ends
            // the recording.
            if (!read && cutShort) {
                break;
            }
            // When the line did not parse, ReadLineJson parses it again merely to throw the error
            // in the form the handler below expects.
            ended = ReadLine(read ? *read : ReadLineJson(line), recording);
        } catch (const RecordingRefused& refused) {
            const std::string what = refused.what();
            throw RecordingRefused(
                fmt::format("line {}{}{}", number, what.starts_with(":") ? "" : ": ", what));
        }
    }
    if (!ended) {
        recording.finished = false;
        // The run reached at least its last entry, so an entry for frame 4 gives a length of 5.
        // With no entries it is 1, since 0 would mean not known.
        recording.length = recording.frames.empty() ? 1 : recording.frames.back().frame + 1;
    }
    return recording;
}

Json ScreenJson(ScreenSize screen) {
    return Json::array({screen.width, screen.height});
}

} // namespace

// Steps are compared exactly, as a replay needs the very same value. For frames without events and
// with steps 0.0171, 0.0171 and 0.0166, the first and third are kept, provided the first differs
// from FixedFrameSeconds. The order of frames is not checked here.
bool InputRecording::Add(long frame, float step, ScreenSize screenOfFrame,
                         const std::vector<InputEvent>& events) {
    const float stepBefore = frames.empty() ? FixedFrameSeconds : frames.back().step;
    const ScreenSize screenBefore = frames.empty() ? screen : frames.back().screen;
    if (events.empty() && step == stepBefore && screenOfFrame == screenBefore) {
        return false;
    }
    frames.push_back({frame, step, screenOfFrame, events});
    return true;
}

std::string InputRecording::FirstLine() const {
    const Json first = {{"format", LineFormat}, {"seed", seed}, {"screen", ScreenJson(screen)}};
    return first.dump() + "\n";
}

// Leaves out what ReadLine would inherit anyway. `index` must be valid, and the element before it
// must be the entry written just before, or the reader would fill in the wrong step or screen.
std::string InputRecording::EntryLine(std::size_t index) const {
    const Frame& entry = frames[index];
    const float stepBefore = index == 0 ? FixedFrameSeconds : frames[index - 1].step;
    const ScreenSize screenBefore = index == 0 ? screen : frames[index - 1].screen;
    Json line = {{"frame", entry.frame}};
    if (entry.step != stepBefore) {
        // The float's own value, written as the shortest double that reads back as it.
        line["step"] = static_cast<double>(entry.step);
    }
    if (entry.screen != screenBefore) {
        line["screen"] = ScreenJson(entry.screen);
    }
    if (!entry.events.empty()) {
        Json events = Json::array();
        for (const InputEvent& event : entry.events) {
            events.push_back(WriteInputEvent(event));
        }
        line["events"] = std::move(events);
    }
    return line.dump() + "\n";
}

std::string InputRecording::LastLine() const {
    return Json{{"length", length}}.dump() + "\n";
}

Result<void> InputRecording::Save(const std::filesystem::path& file) const {
    std::string text = FirstLine();
    for (std::size_t index = 0; index < frames.size(); ++index) {
        text += EntryLine(index);
    }
    // A recording of unknown length gets no last line, so reading it back marks it unfinished and
    // takes its length from the last entry.
    if (length > 0) {
        text += LastLine();
    }
    return WriteFileAtomically(file, text);
}

Result<InputRecording> InputRecording::Parse(const std::string& text) {
    try {
        // The line form says so in its first line; anything else is read as the older document.
        const Result<Json, JsonReadError> first = ReadJson(std::string_view(text).substr(0, text.find('\n')));
        // An older document spread over several lines usually fails to parse here, and one on a
        // single line has no "format"; both go on to the older form.
        if (first && first->is_object() && first->contains("format")) {
            return ReadLineForm(text);
        }
        if (text.size() > MaximumOlderFormBytes) {
            throw RecordingRefused(
                fmt::format("a recording in the older single-document form may hold at most {} bytes",
                            MaximumOlderFormBytes));
        }
        const Result<Json, JsonReadError> read = ReadJson(text);
        if (!read) {
            throw RecordingRefused(read.Error().Describe());
        }
        return ReadOlderForm(*read);
    } catch (const RecordingRefused& refused) {
        return Error{refused.what()};
    }
}

Result<InputRecording> InputRecording::Load(const std::filesystem::path& file) {
    const Result<std::string, ReadError> read = ReadWholeFile(file, MaximumFileBytes);
    if (!read) {
        return Error{"cannot be read (" + read.Error().cause + ")"};
    }
    return Parse(*read);
}

// The parameter hides the member of the same name and has been moved from, hence `this->`. Frames
// before the first entry are answered with this screen and the default step.
InputReplayer::InputReplayer(InputRecording recording) : recording(std::move(recording)) {
    current.screen = this->recording.screen;
}

// Call with rising frame numbers: `next` only moves forward. If frames were skipped, the events of
// all entries passed are pushed in order and the latest step and screen are returned; between
// entries the last ones are returned again.
ReplayedFrame InputReplayer::PushDue(Input& input, long frame, std::optional<ScreenSize> playedOn) {
    while (next < recording.frames.size() && recording.frames[next].frame <= frame) {
        const InputRecording::Frame& entry = recording.frames[next];
        current = {entry.step, entry.screen};
        const ScreenSize target = playedOn.value_or(entry.screen);
        // Recorded at 540 by 960 and played on 1080 by 1920, the scale is 2 on both axes and a
        // touch at (270, 288) lands at (540, 576).
        const Vector2 scale{static_cast<float>(target.width) / static_cast<float>(entry.screen.width),
                            static_cast<float>(target.height) / static_cast<float>(entry.screen.height)};
        // Each event is copied, so that scaling leaves the recording's own positions as they were.
        for (InputEvent event : entry.events) {
            if (auto* pointer = std::get_if<PointerEvent>(&event)) {
                pointer->position *= scale;
            }
            input.Push(event);
        }
        ++next;
    }
    return current;
}

} // namespace engine
