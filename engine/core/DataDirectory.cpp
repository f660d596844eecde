#include "engine/core/DataDirectory.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <fmt/format.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A local static is built on first use, so code running during static initialisation can call this
// too.
std::optional<fs::path>& Chosen() {
    static std::optional<fs::path> chosen;
    return chosen;
}

// An unset or empty variable counts as absent, as the XDG rules say.
std::optional<fs::path> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return fs::path(value);
}

} // namespace

fs::path DataDirectory::DefaultPath(std::string_view folderName) {
    // The XDG rules: a relative path in the variable is invalid and is to be ignored.
    if (const auto dataHome = Environment("XDG_DATA_HOME"); dataHome && dataHome->is_absolute()) {
        return *dataHome / folderName;
    }
    if (const auto home = Environment("HOME")) {
        return *home / ".local" / "share" / folderName;
    }
    return fs::path(std::string(folderName) + "-data");
}

Result<void> DataDirectory::Use(const fs::path& directory) {
    std::error_code error;
    fs::create_directories(directory, error);
    if (!error && !fs::is_directory(directory, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) {
        return Error{fmt::format("cannot use data directory {}: {}", directory.string(), error.message())};
    }
    Chosen() = directory;
    return {};
}

const fs::path& DataDirectory::Path() {
    ENGINE_ASSERT(Chosen().has_value(), "the app reads its data directory before choosing one");
    return *Chosen();
}

fs::path DataDirectory::File(const fs::path& fileName) {
    return Path() / fileName;
}

Result<fs::path> DataDirectory::Folder(const fs::path& name) {
    const fs::path folder = Path() / name;
    const auto fail = [&](const std::string& why) -> Result<fs::path> {
        return Error{fmt::format("cannot use folder {}: {}", folder.string(), why)};
    };
    // lstat, not stat: a link to a folder elsewhere must not pass for the folder.
    struct stat status {};
    if (::lstat(folder.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            return folder;
        }
        if (!S_ISLNK(status.st_mode)) {
            return fail(S_ISREG(status.st_mode) ? "it is a file" : "it is not a folder");
        }
        if (::unlink(folder.c_str()) != 0 && errno != ENOENT) {
            return fail(fmt::format("it is a symbolic link that cannot be removed ({})",
                                    std::generic_category().message(errno)));
        }
        Log::Warning("{} was a symbolic link; replaced it with a folder of its own and left what it pointed "
                     "to untouched",
                     folder.string());
    } else if (errno != ENOENT) {
        return fail(std::generic_category().message(errno));
    }
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        return fail(std::generic_category().message(errno));
    }
    // Someone may have put a link there between the removal and the mkdir.
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return fail("something else keeps replacing it");
    }
    return folder;
}

} // namespace engine
