/*
 * Provides one scratch folder per process and the helpers that clear and fill it. The first call
 * to ScratchFolder creates the folder and also turns off console logging for the whole process.
 */
#include "fuzz/Scratch.h"

#include "engine/core/Log.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz_inputs {
namespace {

struct Folder {
    Folder() {
        // Inputs are written many thousand times a second: keep them in memory when it can.
        const std::filesystem::path shared = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shared) ? shared : std::filesystem::temp_directory_path();
        // The process id keeps parallel runs apart. Ids are reused, so a folder left by a process
        // that ended abruptly is removed first.
        path = base / ("lodestone-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        // Warnings about unusable inputs are expected by the thousand.
        engine::Log::SetConsoleEnabled(false);
    }
    // The error_code overload reports failure without throwing a filesystem error, which would
    // terminate the program from a destructor.
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

} // namespace

const std::filesystem::path& ScratchFolder() {
    static const Folder folder;
    return folder.path;
}

void RemoveScratchFiles(std::string_view prefix) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), ignored)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    // Truncation leaves no tail of a longer earlier input, and the stream closes on return, before
    // the caller opens the file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace fuzz_inputs
