#pragma once

#include <filesystem>
#include <string_view>

namespace fuzz_inputs {

// A folder of the running process for the files an input is written to;
// made on first use and removed when the process ends normally.
const std::filesystem::path& ScratchFolder();

// Removes the files of the scratch folder whose names start with `prefix`
// (an earlier input's file and the copies kept aside from it).
void RemoveScratchFiles(std::string_view prefix);

// Writes `bytes` as the whole file at `file`.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

} // namespace fuzz_inputs
