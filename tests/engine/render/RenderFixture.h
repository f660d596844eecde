#pragma once

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetsModule.h"
#include "engine/render/RenderModule.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/WorldFixture.h"

#include <fstream>
#include <string>

namespace render_test {

// A headless world with the render classes registered and an empty assets
// folder that tests write asset files into.
class RenderTest : public testing_support::WorldFixture {
protected:
    RenderTest() : WorldFixture(engine::ModuleTable{engine::AssetsModule(), engine::RenderModule()}) {}
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = folder.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // The AssetError text of loading `path`, or "" when it loads.
    std::string LoadError(const std::string& path) {
        try {
            database.Load(path);
        } catch (const engine::AssetError& error) {
            return error.what();
        }
        return "";
    }
    testing_support::TemporaryDirectory folder;
    engine::AssetDatabase database{folder.Path()};
};

} // namespace render_test
