#pragma once

#include "apps/lodestone/ContactSheet.h"

#include "engine/core/Result.h"
#include "engine/render/gl/GlRenderer.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {
class AssetDatabase;
class Window;
} // namespace engine

namespace lodestone {

// The pixel size of a written sheet.
struct SheetSize {
    int width = 0;
    int height = 0;
};

// A contact sheet of levels drawn into a hidden window: each level twice, as
// its first frame shows it and from straight above with the interface hidden
// and no fog, halved and numbered, five levels to a row. Needs no display:
// SDL's offscreen driver serves when none is there.
class LevelSheet {
public:
    // The window and its renderer, or why no window can be opened.
    static engine::Result<std::unique_ptr<LevelSheet>> Open();
    ~LevelSheet();
    LevelSheet(const LevelSheet&) = delete;
    LevelSheet& operator=(const LevelSheet&) = delete;

    // Boots the game headless (seed 1) at the level the stored progress or
    // the level to play names, and draws it under `number`.
    void Add(engine::AssetDatabase& database, int number);
    // How many levels are drawn.
    std::size_t Levels() const { return tiles.size() / 2; }
    // Writes the sheet as a PNG, atomically; gives its size.
    engine::Result<SheetSize> Write(const std::filesystem::path& file) const;

private:
    LevelSheet(std::unique_ptr<engine::Window> window, engine::gl::GlslDialect dialect);

    std::unique_ptr<engine::Window> window;
    engine::gl::GlRenderer renderer;
    std::vector<SheetTile> tiles;
};

} // namespace lodestone
