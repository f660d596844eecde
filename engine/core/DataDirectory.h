#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string_view>

namespace engine {

// The app's persistent data directory: progress file, preferences, log, journals.
class DataDirectory {
public:
    // The directory of the app whose data folder is `folderName` when the host
    // names none: $XDG_DATA_HOME/<folderName> (when it is an absolute path),
    // else $HOME/.local/share/<folderName>, else ./<folderName>-data.
    static std::filesystem::path DefaultPath(std::string_view folderName);
    // Chooses the directory and creates it if needed; the error names the
    // directory when it cannot be made (and nothing is chosen).
    static Result<void> Use(const std::filesystem::path& directory);
    // The chosen directory; the app must have chosen one (Use) first.
    static const std::filesystem::path& Path();
    // Path() / fileName.
    static std::filesystem::path File(const std::filesystem::path& fileName);
    // Path() / name as a folder of the game's own (made if needed), so that
    // files written into it stay inside the data directory: a symbolic link
    // at that name is removed with a warning (what it points to is left
    // untouched) and a folder made in its place. Anything else that is not a
    // folder is left alone and refused. Gives the folder; the error names it.
    static Result<std::filesystem::path> Folder(const std::filesystem::path& name);
};

} // namespace engine
