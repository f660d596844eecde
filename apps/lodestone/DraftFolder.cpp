/*
 * Guards an output folder by remembering a hash of each file written to it. Open loads the
 * remembered hashes from the manifest, MayWrite compares a file on disk with them, and Write and
 * Adopt update them in memory. Nothing reaches the manifest until SaveManifest, so it has to run
 * after the last Write or Adopt. Write does not ask MayWrite itself; the caller has to do so
 * first.
 */
#include "apps/lodestone/DraftFolder.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/WorldHash.h"

#include <charconv>
#include <fmt/format.h>
#include <sstream>

namespace lodestone {
namespace {

// ReadManifest compares the first line with this text exactly, so changing it makes Open refuse
// the folders of earlier runs.
constexpr const char* ManifestTitle =
    "# Files written by lodestone level generate, with an FNV-1a hash of each";
// A manifest larger than this is not one the generator wrote.
constexpr std::uintmax_t LargestManifest = 1 << 20;

// The hashes are kept between runs, so another start value or fold would make every file already
// listed look edited.
std::uint64_t HashOf(const std::string& bytes) {
    return engine::FoldHash(0xcbf29ce484222325ull, bytes.data(), bytes.size());
}

// Empty when the file cannot be read. MayWrite relies on this: an empty optional never equals a
// listed hash, so an unreadable file is refused.
std::optional<std::uint64_t> HashOfFile(const std::filesystem::path& file) {
    const engine::Result<std::string, engine::ReadError> read = engine::ReadWholeFile(file);
    return read ? std::optional(HashOf(*read)) : std::nullopt;
}

// "HASH NAME" lines under the title; false when the text is not a manifest.
bool ReadManifest(const std::string& text, std::map<std::string, std::uint64_t>& written) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != ManifestTitle) {
        return false;
    }
    while (std::getline(lines, line)) {
        // The first space ends the hash, so a name may itself contain spaces. A line without one
        // gives npos, which is why the parse below takes the smaller of it and the line's size.
        const std::size_t space = line.find(' ');
        std::uint64_t hash = 0;
        const auto [end, error] =
            std::from_chars(line.data(), line.data() + std::min(space, line.size()), hash, 16);
        // The hash must fill everything before the space and a name must follow it. A slash is
        // refused, which keeps entries to plain names in the folder; a blank line fails too.
        if (space == std::string::npos || error != std::errc{} || end != line.data() + space ||
            space + 1 >= line.size() || line.find('/', space) != std::string::npos) {
            return false;
        }
        written[line.substr(space + 1)] = hash;
    }
    return true;
}

} // namespace

engine::Result<DraftFolder> DraftFolder::Open(const std::filesystem::path& folder) {
    std::error_code failure;
    // symlink_status looks at the link itself, so a link to a folder is refused below as not a
    // folder.
    const std::filesystem::file_status status = std::filesystem::symlink_status(folder, failure);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        return engine::Error{fmt::format("{} is there and is not a folder", folder.string())};
    }
    if (!std::filesystem::exists(status) && !std::filesystem::create_directories(folder, failure)) {
        return engine::Error{fmt::format("{} cannot be made ({})", folder.string(), failure.message())};
    }
    DraftFolder drafts(folder);
    const std::filesystem::path manifest = folder / ManifestName;
    // With no manifest the list stays empty, and MayWrite then refuses every file already in the
    // folder.
    if (std::filesystem::exists(std::filesystem::symlink_status(manifest, failure))) {
        const engine::Result<std::string, engine::ReadError> read =
            engine::ReadWholeFile(manifest, LargestManifest);
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(manifest, failure)) || !read ||
            !ReadManifest(*read, drafts.written)) {
            return engine::Error{
                fmt::format("{} is there and is not a manifest this tool wrote; nothing was written (name "
                            "another folder with -o)",
                            manifest.string())};
        }
    }
    return drafts;
}

engine::Result<void> DraftFolder::MayWrite(const std::string& name) const {
    const std::filesystem::path file = folder / name;
    std::error_code failure;
    // The link is not followed, so even one whose target is gone counts as being there and is
    // refused.
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, failure);
    if (!std::filesystem::exists(status)) {
        return {};
    }
    const auto listed = written.find(name);
    if (!std::filesystem::is_regular_file(status) || listed == written.end() ||
        HashOfFile(file) != listed->second) {
        return engine::Error{
            fmt::format("{} is there and is not a draft this tool wrote (or was edited since); nothing was "
                        "written (move it, or name another folder with -o)",
                        file.string())};
    }
    return {};
}

engine::Result<void> DraftFolder::Write(const std::string& name, const std::string& contents) {
    engine::Result<void> stored = engine::WriteFileAtomically(folder / name, contents);
    // Listed only once stored: after a failed write the old hash still describes the file that was
    // there before.
    if (stored) {
        written[name] = HashOf(contents);
    }
    return stored;
}

engine::Result<void> DraftFolder::Adopt(const std::string& name) {
    const std::optional<std::uint64_t> hash = HashOfFile(folder / name);
    if (!hash) {
        return engine::Error{fmt::format("{} cannot be read back", (folder / name).string())};
    }
    written[name] = *hash;
    return {};
}

engine::Result<void> DraftFolder::SaveManifest() const {
    std::string text = std::string(ManifestTitle) + "\n";
    for (const auto& [name, hash] : written) {
        // Hash first, padded to 16 hex digits, then one space and the name, which is the form
        // ReadManifest parses.
        text += fmt::format("{:016x} {}\n", hash, name);
    }
    return engine::WriteFileAtomically(folder / ManifestName, text);
}

} // namespace lodestone
