#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <map>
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

    // The folder (made when missing) and what its manifest lists; an error
    // when it is not a folder or the manifest is not one.
    static engine::Result<DraftFolder> Open(const std::filesystem::path& folder);

    // Whether the file `name` may be written; refused when it is there and is
    // not a file this tool wrote as it is now (or is a link or not a regular file).
    engine::Result<void> MayWrite(const std::string& name) const;
    // Writes `contents` as `name` atomically and lists it.
    engine::Result<void> Write(const std::string& name, const std::string& contents);
    // Lists `name`, written by someone else's code (a PNG writer), as it is now.
    engine::Result<void> Adopt(const std::string& name);
    // Writes the manifest atomically.
    engine::Result<void> SaveManifest() const;

    const std::filesystem::path& Path() const { return folder; }

private:
    explicit DraftFolder(std::filesystem::path folder) : folder(std::move(folder)) {}

    std::filesystem::path folder;
    // File name -> hash of the bytes written, sorted by name so the manifest's bytes follow from its
    // contents.
    std::map<std::string, std::uint64_t> written;
};

} // namespace lodestone
