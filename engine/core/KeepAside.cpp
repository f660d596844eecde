#include "engine/core/KeepAside.h"

#include <fmt/format.h>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path Copy(const fs::path& file, int number) {
    fs::path copy = file;
    copy += number == 0 ? std::string(".corrupt") : fmt::format(".corrupt.{}", number);
    return copy;
}

bool Occupied(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

} // namespace

fs::path AsideOf(const fs::path& file) {
    return Copy(file, 0);
}

Result<fs::path> KeepAside(const fs::path& file) {
    std::error_code error;
    // Oldest first, so every rename goes to a free name. A gap left by a copy
    // removed by hand just stays free.
    fs::remove_all(Copy(file, KeptAsideCopies - 1), error);
    for (int number = KeptAsideCopies - 2; number >= 0 && !error; --number) {
        if (Occupied(Copy(file, number))) {
            fs::rename(Copy(file, number), Copy(file, number + 1), error);
        }
    }
    fs::path aside = AsideOf(file);
    if (!error) {
        fs::rename(file, aside, error);
    }
    if (error) {
        return Error{fmt::format("cannot move {} to {}: {}", file.string(), aside.string(), error.message())};
    }
    return aside;
}

} // namespace engine
