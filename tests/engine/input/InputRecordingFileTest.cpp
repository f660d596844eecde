/*
 * Writes recordings to disk frame by frame and reads them back with InputRecording::Parse while
 * the writer is still open. The calls go in a fixed order: Create, Begin with the seed and screen,
 * Add for each frame, then End with the length. A second test gives Create names it has to refuse
 * and checks that what stood there is unchanged.
 */
#include "engine/input/InputRecordingFile.h"
#include "engine/core/AtomicFile.h"
#include "tests/support/NeverBlocks.h"
#include "tests/support/TemporaryDirectory.h"

#include <fstream>
#include <gmock/gmock.h>
#include <sys/stat.h>

namespace {

using engine::InputRecording;
using engine::InputRecordingFile;
using testing::HasSubstr;

// A failed read becomes text that is not JSON, so the caller's parse or comparison fails instead
// of the read going unnoticed.
std::string Contents(const std::filesystem::path& file) {
    const engine::Result<std::string, engine::ReadError> read = engine::ReadWholeFile(file);
    return read ? *read : "<unreadable>";
}

// The file holds every frame played so far while the run goes on, so a run that dies keeps them.
TEST(InputRecordingFileTest, EachFrameIsInTheFileAsSoonAsItIsPlayed) {
    testing_support::TemporaryDirectory dir;
    const std::filesystem::path path = dir / "run.json";
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // Create runs. Were it not cleared, its tail would follow the new lines and spoil the parse.
    std::ofstream(path) << "an earlier recording, longer than the first line of the new one will be ...";
    engine::Result<InputRecordingFile> file = InputRecordingFile::Create(path);
    ASSERT_TRUE(file) << file.Error().message;
    ASSERT_TRUE(file->Begin(11, {540, 960}));
    ASSERT_TRUE(file->Add(0, 0.02f, {540, 960}, {}));
    // Same step, same screen and no events as frame 0: Add succeeds but writes no entry, which is
    // why three calls leave two.
    ASSERT_TRUE(file->Add(1, 0.02f, {540, 960}, {}));
    ASSERT_TRUE(file->Add(2, 0.02f, {540, 960}, {engine::KeyEvent{engine::Key::W, true}}));

    const engine::Result<InputRecording> sofar = InputRecording::Parse(Contents(path));
    ASSERT_TRUE(sofar) << sofar.Error().message;
    // Only the line written by End marks a recording as finished.
    EXPECT_FALSE(sofar->finished);
    EXPECT_EQ(sofar->seed, 11u);
    ASSERT_EQ(sofar->frames.size(), 2u) << "frame 1 changed nothing";
    EXPECT_EQ(sofar->frames[0].step, 0.02f);
    EXPECT_EQ(sofar->frames[1].events.size(), 1u);
    EXPECT_EQ(file->Entries(), 2);

    // A changed screen is enough for an entry, even without events.
    ASSERT_TRUE(file->Add(3, 0.02f, {600, 960}, {}));
    ASSERT_TRUE(file->End(5));
    const engine::Result<InputRecording> whole = InputRecording::Parse(Contents(path));
    ASSERT_TRUE(whole) << whole.Error().message;
    EXPECT_TRUE(whole->finished);
    EXPECT_EQ(whole->length, 5);
    ASSERT_EQ(whole->frames.size(), 3u);
    EXPECT_EQ(whole->frames[2].screen, (engine::ScreenSize{600, 960}));
    EXPECT_EQ(whole->frames[2].step, 0.02f) << "the step written once holds on";
}

// A command line's file is only ever a regular file: a device, a FIFO or a link there is no place to write.
TEST(InputRecordingFileTest, ANameThatHoldsAnythingButARegularFileIsRefusedAndLeftAlone) {
    testing_support::TemporaryDirectory dir;
    const std::filesystem::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path target = dir / "precious.txt";
    std::ofstream(target) << "precious";
    const std::filesystem::path link = dir / "link.json";
    std::filesystem::create_symlink(target, link);
    // The last case has no parent folder: Create reports that and does not make one.
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {fifo, "it is a FIFO"},
        {link, "it is a symbolic link"},
        {dir.Path(), "it is a directory"},
        {dir / "missing" / "run.json", "No such file"},
    };
    for (const auto& [path, cause] : cases) {
        // The init captures are needed because C++17 lambdas cannot capture structured bindings by
        // name.
        testing_support::ExpectNeverBlocksOn(fifo, [&, &path = path, &cause = cause] {
            const engine::Result<InputRecordingFile> file = InputRecordingFile::Create(path);
            ASSERT_FALSE(file) << path;
            EXPECT_THAT(file.Error().message, testing::AllOf(HasSubstr(path.string()), HasSubstr(cause)));
        });
    }
    struct stat status {};
    // lstat looks at the name itself and does not open it, so the check cannot hang on the FIFO.
    ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // Opening the link for writing would have emptied the file it points to.
    EXPECT_EQ(Contents(target), "precious");
}

} // namespace
