/*
 * Checks that text quoted in the log has its control characters turned into visible escapes, while
 * quotes, backslashes and UTF-8 bytes pass unchanged. The first test calls the escaping function
 * on a table of pairs; the second sends a message through the log to a real file and compares the
 * whole file.
 */
#include "engine/core/Printable.h"
#include "engine/core/Log.h"
#include "tests/support/TemporaryDirectory.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(Printable, EscapesControlCharactersAndKeepsEverythingElse) {
    // The nul case gives its length, 7, because a string built from the bare literal would end at
    // the embedded zero.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text, \"quoted\" and \\ kept", "plain text, \"quoted\" and \\ kept"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"caf\xc3\xa9 \xe2\x9c\x93", "caf\xc3\xa9 \xe2\x9c\x93"},
    };
    for (const auto& [text, printable] : cases) {
        EXPECT_EQ(engine::Printable(text), printable);
    }
}

// A message quoting a file's text is one line of the log, however the text is made.
TEST(Printable, ALogMessageIsOneLineWhateverItQuotes) {
    testing_support::TemporaryDirectory directory;
    const std::filesystem::path file = directory / "log.txt";
    engine::Log::OpenFile(file);
    engine::Log::SetConsoleEnabled(false);
    engine::Log::Warning("unknown key \"{}\"", "x\n[error] forged\x1b[0m");
    // Closing before the read means no output is still waiting in a buffer.
    engine::Log::CloseFile();
    engine::Log::SetConsoleEnabled(true);
    std::ifstream log(file);
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_EQ(text.str(), "[warning] unknown key \"x\\n[error] forged\\x1b[0m\"\n");
}

} // namespace
