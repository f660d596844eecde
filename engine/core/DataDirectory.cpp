#include "engine/core/DataDirectory.h"

#include <cstdlib>
#include <fmt/format.h>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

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

fs::path DataDirectory::DefaultPath() {
    if (const auto dataHome = Environment("XDG_DATA_HOME")) {
        return *dataHome / "lodestone";
    }
    if (const auto home = Environment("HOME")) {
        return *home / ".local" / "share" / "lodestone";
    }
    return fs::path("lodestone-data");
}

void DataDirectory::Use(const std::optional<fs::path>& explicitPath) {
    const fs::path directory = explicitPath.value_or(DefaultPath());
    std::error_code error;
    fs::create_directories(directory, error);
    if (!error && !fs::is_directory(directory, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) {
        throw std::runtime_error(
            fmt::format("cannot use data directory {}: {}", directory.string(), error.message()));
    }
    Chosen() = directory;
}

const fs::path& DataDirectory::Path() {
    if (!Chosen()) {
        Chosen() = DefaultPath();
    }
    return *Chosen();
}

fs::path DataDirectory::File(const fs::path& fileName) {
    return Path() / fileName;
}

} // namespace engine
