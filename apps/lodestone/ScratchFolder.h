#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string>

namespace lodestone {

// A tool's own data folder in the system's temporary folder: made afresh
// under a name no one can foresee (so nothing can be planted in it or at its
// name), and removed with everything in it on every exit an error or a
// signal can cause. One at a time: a signal removes the latest made.
class ScratchFolder {
public:
    // A new folder named `prefix` and six random characters, or why it cannot be made.
    static engine::Result<ScratchFolder> Make(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(ScratchFolder&& other) noexcept;
    ScratchFolder& operator=(ScratchFolder&&) = delete;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    explicit ScratchFolder(std::filesystem::path path) : path(std::move(path)) {}
    std::filesystem::path path;
};

} // namespace lodestone
