#include "engine/input/InputRecording.h"
#include "engine/render/gl/FrameImage.h"
#include "tests/apps/window/AppRunFixture.h"

#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sstream>

namespace {

class WindowedAppTest : public app_tests::AppRunFixture {};

// Distinct colours in a frame: a blank (single-colour) frame has one.
std::size_t DistinctColours(const engine::gl::FrameImage& image) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        // Packs red into the low byte, then green and blue: (1, 2, 3) becomes 1 + 512 + 196608 =
        // 197121. Alpha is left out, so pixels that differ only in transparency count as one
        // colour.
        colours.insert(image.rgba[i] | image.rgba[i + 1] << 8 | image.rgba[i + 2] << 16);
    }
    return colours.size();
}

TEST_F(WindowedAppTest, AScreenshotOfAChosenFrameHasTheWindowsSizeAndShowsTheScene) {
    const std::filesystem::path shot = File("shot.png");
    // No frame limit is given and Run waits for the program to end, so the screenshot itself has
    // to end the run.
    ASSERT_EQ(
        Run("SDL_VIDEODRIVER=offscreen", fmt::format("--screenshot {} --screenshot-frame 30", shot.string())),
        0)
        << output;
    const auto image = engine::gl::FrameImage::ReadPng(shot);
    ASSERT_TRUE(image) << output;
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
    EXPECT_GT(DistinctColours(*image), 20u) << "not blank";

    const std::filesystem::path small = File("small.png");
    ASSERT_EQ(
        Run("SDL_VIDEODRIVER=offscreen", fmt::format("--window 320x480 --screenshot {}", small.string())), 0)
        << output;
    const auto sized = engine::gl::FrameImage::ReadPng(small);
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->width, 320);
    EXPECT_EQ(sized->height, 480);
}

// The share of pixels whose colour differs by more than a faint shimmer between two frames of one size.
double ChangedShare(const engine::gl::FrameImage& a, const engine::gl::FrameImage& b) {
    std::size_t changed = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(int{a.rgba[i + c]} - int{b.rgba[i + c]}) > 24) {
                ++changed;
                break;
            }
        }
    }
    return static_cast<double>(changed) / static_cast<double>(a.rgba.size() / 4);
}

// The first frame is drawn as the second is (the boot scene's frame is part of booting): only
// the moving hint and the particles differ, not the camera, the poses or a stray joystick.
TEST_F(WindowedAppTest, TheFirstFrameLooksLikeTheSecond) {
    std::vector<engine::gl::FrameImage> frames;
    for (const int frame : {1, 2}) {
        const std::filesystem::path shot = File(fmt::format("frame{}.png", frame));
        ASSERT_EQ(
            Run("SDL_VIDEODRIVER=offscreen",
                fmt::format("--window 270x480 --screenshot {} --screenshot-frame {}", shot.string(), frame)),
            0)
            << output;
        auto image = engine::gl::FrameImage::ReadPng(shot);
        ASSERT_TRUE(image) << output;
        frames.push_back(std::move(*image));
    }
    EXPECT_LT(ChangedShare(frames[0], frames[1]), 0.02);
}

// A link at the screenshot's name is replaced by the PNG; what it pointed to is never written.
TEST_F(WindowedAppTest, AScreenshotReplacesALinkAtItsNameAndLeavesTheTargetAlone) {
    const std::filesystem::path precious = File("precious.txt");
    std::ofstream(precious) << "precious";
    const std::filesystem::path shot = File("shot.png");
    std::filesystem::create_symlink(precious, shot);
    ASSERT_EQ(Run("SDL_VIDEODRIVER=offscreen", fmt::format("--screenshot {}", shot.string())), 0) << output;
    // is_symlink looks at the name without following it, so a link left in place is caught here
    // even if its target had become a PNG.
    EXPECT_FALSE(std::filesystem::is_symlink(shot));
    EXPECT_TRUE(engine::gl::FrameImage::ReadPng(shot)) << output;
    std::ifstream kept(precious);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "precious");
    EXPECT_NE(output.find("was a symbolic link"), std::string::npos) << output;
}

TEST_F(WindowedAppTest, WithoutADisplayTheGameSaysSoOnceAndPlaysHeadless) {
    ASSERT_EQ(Run("", "--frames 5"), 0) << output;
    std::size_t lines = 0;
    for (std::size_t at = output.find("No display"); at != std::string::npos;
         at = output.find("No display", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 1u) << output;
    EXPECT_NE(output.find("No display is available; running headless."), std::string::npos) << output;
}

TEST_F(WindowedAppTest, RecordingsGoIntoANewFolderEachTimeWithNumberedTransparentFrames) {
    const std::filesystem::path parent = File("recordings");
    // A landscape window, whose opening view leaves sky beside the arena (a portrait one may show none).
    ASSERT_EQ(Run("SDL_VIDEODRIVER=offscreen", fmt::format("--record {} --frames 3 --window 960x540", parent.string())),
              0)
        << output;
    ASSERT_EQ(Run("SDL_VIDEODRIVER=offscreen", fmt::format("--record {} --frames 2", parent.string())), 0)
        << output;
    for (const auto& [folder, frames] : {std::pair{"recording-1", 3}, std::pair{"recording-2", 2}}) {
        for (int frame = 1; frame <= frames + 1; ++frame) {
            const std::filesystem::path file = parent / folder / fmt::format("frame-{:05}.png", frame);
            EXPECT_EQ(std::filesystem::exists(file), frame <= frames) << file;
        }
    }
    const auto frame = engine::gl::FrameImage::ReadPng(parent / "recording-1" / "frame-00001.png");
    ASSERT_TRUE(frame);
    // The opening view fills most of the window with the level; the sky beside it shows through.
    std::size_t clear = 0;
    std::size_t solid = 0;
    for (std::size_t i = 3; i < frame->rgba.size(); i += 4) {
        clear += frame->rgba[i] == 0 ? 1 : 0;
        solid += frame->rgba[i] == 255 ? 1 : 0;
    }
    EXPECT_GT(clear, 0u) << "the sky is background: transparent";
    const std::size_t pixels = frame->rgba.size() / 4;
    EXPECT_GT(solid, pixels / 8) << "the level is drawn opaque, over an eighth of the frame at least";
}

// A folder that cannot be made is no reason to play on headless, recording nothing.
TEST_F(WindowedAppTest, ARecordingFolderThatCannotBeMadeEndsTheRunBeforeItsFirstFrame) {
    std::ofstream(File("plain")) << "a file, not a folder";
    EXPECT_EQ(
        Run("SDL_VIDEODRIVER=offscreen", fmt::format("--record {} --frames 3", File("plain/sub").string())),
        1)
        << output;
    EXPECT_NE(output.find("cannot be made"), std::string::npos) << output;
    EXPECT_EQ(output.find("running headless"), std::string::npos) << output;
}

// The seconds of play a recording holds: each frame's step added up.
double SecondsOf(const engine::InputRecording& recording) {
    double seconds = 0.0;
    float step = engine::FixedFrameSeconds;
    std::size_t next = 0;
    for (long frame = 0; frame < recording.length; ++frame) {
        if (next < recording.frames.size() && recording.frames[next].frame == frame) {
            step = recording.frames[next++].step;
        }
        seconds += step;
    }
    return seconds;
}

// A window steps by the clock: the recording keeps each frame's step, so the run replays exactly,
// headless or in a window, however fast each replay draws.
TEST_F(WindowedAppTest, ARunRecordedInAWindowReplaysToTheSameStateHeadlessAndInAWindow) {
    std::ofstream(File("steer.json")) << R"({"events": [
        {"seconds": 0.3, "pointer": "down", "position": [0.5, 0.3]},
        {"seconds": 0.35, "pointer": "move", "position": [0.7, 0.45]},
        {"seconds": 1.6, "pointer": "up", "position": [0.7, 0.45]}]})";
    const std::string recording = File("window.json").string();
    const auto hashOf = [this](const std::string& environment, const std::string& arguments) {
        EXPECT_EQ(Run(environment, arguments + " --state-hash"), 0) << output;
        const std::size_t at = output.find("state hash: ");
        return at == std::string::npos ? std::string("none") : output.substr(at + 12, 16);
    };
    const std::string recorded =
        hashOf("SDL_VIDEODRIVER=offscreen", fmt::format("--frames 150 --input {} --record-input {}",
                                                        File("steer.json").string(), recording));
    const engine::Result<engine::InputRecording> read = engine::InputRecording::Load(recording);
    ASSERT_TRUE(read) << read.Error().message;
    std::set<float> steps;
    for (const engine::InputRecording::Frame& entry : read->frames) {
        steps.insert(entry.step);
    }
    ASSERT_GT(steps.size(), 10u) << "the window did not step by the clock";
    EXPECT_EQ(read->length, 150);

    EXPECT_EQ(hashOf("", fmt::format("--headless --replay {}", recording)), recorded);
    EXPECT_EQ(hashOf("SDL_VIDEODRIVER=offscreen", fmt::format("--replay {}", recording)), recorded);
    EXPECT_EQ(hashOf("SDL_VIDEODRIVER=offscreen", fmt::format("--replay {}", recording)), recorded);
}

TEST_F(WindowedAppTest, SecondsInAWindowAreSecondsOfPlayNotSixtyFramesEach) {
    const std::string recording = File("seconds.json").string();
    ASSERT_EQ(Run("SDL_VIDEODRIVER=offscreen", fmt::format("--seconds 1.5 --record-input {}", recording)), 0)
        << output;
    const engine::Result<engine::InputRecording> read = engine::InputRecording::Load(recording);
    ASSERT_TRUE(read) << read.Error().message;
    EXPECT_NEAR(SecondsOf(*read), 1.5, engine::LongestFrameSeconds / 2.0) << read->length << " frames";
}

// One cell of a contact sheet laid out with a 4-pixel gap around cells of `width` x `height`.
engine::gl::FrameImage SheetCell(const engine::gl::FrameImage& sheet, int index, int width, int height) {
    engine::gl::FrameImage cell;
    cell.width = width;
    cell.height = height;
    const int left = 4 + index * (width + 4);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = sheet.At(left, 4 + y);
        cell.rgba.insert(cell.rgba.end(), row, row + width * 4);
    }
    return cell;
}

TEST_F(WindowedAppTest, ALevelSheetShowsEachLevelNumberedFromItsStartAndFromAbove) {
    const std::filesystem::path sheet = File("sheet.png");
    ASSERT_EQ(Run("", fmt::format("level sheet --levels 1-2 -o {}", sheet.string())), 0) << output;
    const auto image = engine::gl::FrameImage::ReadPng(sheet);
    ASSERT_TRUE(image) << output;
    // Level 1's start view and view from above, then level 2's, each half the window's 540 x 960.
    ASSERT_EQ(image->width, 4 + 4 * (270 + 4));
    ASSERT_EQ(image->height, 4 + 480 + 4);
    const auto cell = [&](int index) { return SheetCell(*image, index, 270, 480); };
    EXPECT_GT(ChangedShare(cell(0), cell(2)), 0.05) << "the two levels' start views differ";
    EXPECT_GT(ChangedShare(cell(0), cell(1)), 0.2) << "the view from above is not the start view";
    EXPECT_GT(DistinctColours(cell(1)), 20u) << "the view from above shows the level";
    const std::uint8_t* plate = image->At(4 + 1, 4 + 1);
    EXPECT_LT(plate[0] + plate[1] + plate[2], 90) << "a dark number plate in the corner";

    EXPECT_EQ(Run("", fmt::format("level sheet --levels 1 -o {}", File("missing/sheet.png").string())), 1)
        << output;
    EXPECT_NE(output.find("missing"), std::string::npos) << output;
    EXPECT_EQ(Run("", "level sheet --levels 1"), 2) << "the output is required: " << output;
}

TEST_F(WindowedAppTest, DrawingOptionsAreRefusedInHeadlessRunsAndBadSizesNamed) {
    EXPECT_EQ(Run("", fmt::format("--headless --screenshot {}", File("x.png").string())), 2) << output;
    EXPECT_EQ(Run("", "--window 12by40 --frames 1"), 2) << output;
    // `output` holds only the latest run, so this reads the message about the bad window size.
    EXPECT_NE(output.find("WxH"), std::string::npos) << output;
    // A frame number without --screenshot is refused as well.
    EXPECT_EQ(Run("", "--screenshot-frame 3 --frames 1"), 2) << output;
}

} // namespace
