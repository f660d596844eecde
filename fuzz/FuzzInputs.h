#pragma once

#include <string_view>

// What each fuzz target does with one input, shared by the libFuzzer
// executables and the regression test that replays every input that ever
// made one of them fail. A problem the code reports the way it promises (an
// error value, a warning, an AssetError or SetupError) is a normal outcome;
// a crash, a sanitizer report, a hang or any other exception is a fault.
namespace fuzz_inputs {

// The bytes as the progress file, read by the game's record store.
void ReadProgress(std::string_view bytes);
// The bytes as the preferences file, opened and read back.
void ReadPreferences(std::string_view bytes);
// The bytes as one asset file beside the shipped assets (which it may name),
// loaded with the game's classes registered; a template or scene is then
// placed into a fresh headless world.
void LoadAsset(std::string_view bytes);
// The bytes as a ".navmesh" file whose size and data hash are made to match
// its data (as a forger makes them), loaded, added to a headless world's
// navigation system, queried and walked over by an agent.
void LoadNavMesh(std::string_view bytes);
// The bytes as an input script (--input), read and, when it reads, played into a world's queue.
void ReadInputScript(std::string_view bytes);
// The bytes as an input recording (--replay), read and, when it reads, played into a world's queue.
void ReadRecording(std::string_view bytes);

} // namespace fuzz_inputs
