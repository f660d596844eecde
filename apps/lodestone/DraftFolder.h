#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace lodestone {

// The folder `level generate` writes its drafts to. A manifest in it
// ("drafts.manifest", a text file the asset loader leaves alone) lists every
// file the generator wrote there with a hash of its bytes, so a later run
// replaces only its own drafts, and only while they are as it left them: a
// file a designer made or edited there is never written over.
class DraftFolder {
public:
    static constexpr const char* ManifestName = "drafts.manifest";

    // The folder (made when missing) and what its manifest lists; none, with
    // the reason in `error`, when it is not a folder or the manifest is not one.
    static std::optional<DraftFolder> Open(const std::filesystem::path& folder, std::string& error);

    // Why the file `name` may not be written: it is there and is not a file
    // this tool wrote as it is now (or is a link or not a regular file).
    std::optional<std::string> Refusal(const std::string& name) const;
    // Writes `contents` as `name` atomically and lists it; the error's message otherwise.
    std::optional<std::string> Write(const std::string& name, const std::string& contents);
    // Lists `name`, written by someone else's code (a PNG writer), as it is now.
    std::optional<std::string> Adopt(const std::string& name);
    // Writes the manifest atomically; the error's message otherwise.
    std::optional<std::string> SaveManifest() const;

    const std::filesystem::path& Path() const { return folder; }

private:
    explicit DraftFolder(std::filesystem::path folder) : folder(std::move(folder)) {}

    std::filesystem::path folder;
    // File name -> hash of the bytes written, sorted by name so the manifest's bytes follow from its
    // contents.
    std::map<std::string, std::uint64_t> written;
};

} // namespace lodestone
