#pragma once

#include "engine/render/gl/FrameImage.h"

#include <vector>

namespace lodestone {

// One cell of a contact sheet: an image and the number printed in its top-left corner.
struct SheetTile {
    engine::gl::FrameImage image;
    int number = 0;
};

// Lays `tiles` out row by row, `columns` to a row, each shrunk by `shrink`
// (1 keeps the size, 2 halves it by averaging 2 x 2 pixels) and framed by a
// thin gap; a dark plate in each tile's top-left corner carries its number in
// light digits, so a designer can tell the levels apart without a legend.
// Tiles may differ in size: a cell is as large as the largest one. Opaque.
engine::gl::FrameImage ComposeSheet(const std::vector<SheetTile>& tiles, int columns, int shrink);

} // namespace lodestone
