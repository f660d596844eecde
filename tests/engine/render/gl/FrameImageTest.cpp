/*
 * Checks that saving a screenshot either succeeds whole or leaves the earlier file as it was. A
 * small image is saved first, a larger one is then stopped by a file size limit, and reading the
 * PNG back shows which of the two is on disk.
 */
#include "engine/render/gl/FrameImage.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace {

engine::gl::FrameImage Gradient(int width, int height) {
    engine::gl::FrameImage image{width, height,
                                 std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (std::size_t i = 0; i < image.rgba.size(); ++i) {
        // Values stay within 0 to 250, and the pattern repeats only after 251 bytes, so shifted
        // rows or swapped channels would show. It is the same on each call, which lets the last
        // check rebuild it.
        image.rgba[i] = static_cast<std::uint8_t>(i * 7 % 251);
    }
    return image;
}

// A disk that fills up while a screenshot is written leaves the earlier one, never an empty or cut PNG.
TEST(FrameImageTest, AScreenshotThatCannotBeWrittenWholeLeavesWhatWasThere) {
    testing_support::TemporaryDirectory directory;
    const std::filesystem::path file = directory / "shot.png";
    const engine::Result<void> first = Gradient(8, 8).WritePng(file);
    ASSERT_TRUE(first) << first.Error().message;
    const auto before = std::filesystem::file_size(file);
    {
        // Leaves room for 16 bytes more than the small PNG takes, and holds until the end of this
        // block.
        const testing_support::FileSizeLimit full(before + 16);
        const engine::Result<void> cut = Gradient(64, 64).WritePng(file);
        ASSERT_FALSE(cut);
        EXPECT_NE(cut.Error().message.find(file.string()), std::string::npos) << cut.Error().message;
    }
    EXPECT_EQ(std::filesystem::file_size(file), before);
    const std::optional<engine::gl::FrameImage> kept = engine::gl::FrameImage::ReadPng(file);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->width, 8);

    EXPECT_FALSE(Gradient(64, 64).WritePng(directory / "missing" / "shot.png"));
    const engine::Result<void> again = Gradient(64, 64).WritePng(file);
    ASSERT_TRUE(again) << again.Error().message;
    const std::optional<engine::gl::FrameImage> fresh = engine::gl::FrameImage::ReadPng(file);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->rgba, Gradient(64, 64).rgba);
}

} // namespace
