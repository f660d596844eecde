#pragma once

#include "engine/assets/AssetFile.h"

#include <memory>
#include <string>

namespace engine {

// What a component makes from an asset file it names (a sprite, a font):
// made on first use and again when the file named changes, never at parse
// time, so prototypes stay free of side effects. `Resource` provides
// `static std::shared_ptr<const Resource> Load(const std::filesystem::path&)`.
template <typename Resource> class FileResource {
public:
    // The resource of `file`, or null when it names none or cannot be loaded.
    std::shared_ptr<const Resource> Get(const AssetFile& file) const {
        if (file.Empty()) {
            return nullptr;
        }
        if (loadedPath != file.path) {
            loaded = Resource::Load(file.Locate());
            loadedPath = file.path;
        }
        return loaded;
    }

private:
    mutable std::shared_ptr<const Resource> loaded;
    mutable std::string loadedPath;
};

} // namespace engine
