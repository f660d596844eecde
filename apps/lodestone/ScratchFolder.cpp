/*
 * Makes a uniquely named temporary folder and ties its removal to the object's lifetime, with
 * Interruption told of the path for runs that end early. An empty path marks an object that owns
 * no folder.
 */
#include "apps/lodestone/ScratchFolder.h"

#include "apps/lodestone/Interruption.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>

namespace lodestone {

engine::Result<ScratchFolder> ScratchFolder::Make(const std::string& prefix) {
    std::error_code noTemporaryFolder;
    const std::filesystem::path base = std::filesystem::temp_directory_path(noTemporaryFolder);
    if (noTemporaryFolder) {
        return engine::Error{fmt::format("no temporary folder: {}", noTemporaryFolder.message())};
    }
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // Overwrites the X's in place, so from here on `pattern` holds the folder's real name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        return engine::Error{
            fmt::format("cannot make a scratch folder like {}: {}", pattern, std::strerror(errno))};
    }
    Interruption::RemoveOnEnd(pattern);
    return ScratchFolder(pattern);
}

ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept : path(std::move(other.path)) {
    // A moved-from path need not be empty; left set, the source's destructor would delete the
    // folder its new owner uses.
    other.path.clear();
}

ScratchFolder::~ScratchFolder() {
    if (!path.empty()) {
        Interruption::RemoveOnEnd({});
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
}

} // namespace lodestone
