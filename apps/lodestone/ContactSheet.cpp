/*
 * Combines pictures of possibly different sizes into one opaque grid of equal cells. ComposeSheet
 * first finds the cell size, then allocates the sheet and floods it with the gap colour, and
 * lastly pastes each image and stamps its number over it. Fill clips to the picture, while Paste
 * writes unclipped and depends on the cells having been measured with the same integer division it
 * uses.
 */
#include "apps/lodestone/ContactSheet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace lodestone {
namespace {

using engine::gl::FrameImage;

constexpr int Gap = 4;
constexpr std::array<std::uint8_t, 3> GapColour{40, 40, 46};
constexpr std::array<std::uint8_t, 3> PlateColour{20, 20, 24};
constexpr std::array<std::uint8_t, 3> DigitColour{250, 250, 250};
// Each digit is 3 x 5 cells drawn this many pixels wide.
constexpr int DigitCell = 4;

// Rows of a 3 x 5 digit, top first, the leftmost cell in bit 2.
constexpr std::array<std::array<std::uint8_t, 5>, 10> Digits{{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

// Clips the rectangle to the image, so a number plate larger than a tiny sheet is cut off. With x0
// = -2 and width 5, columns 0 to 2 are painted.
void Fill(FrameImage& image, int x0, int y0, int width, int height, const std::array<std::uint8_t, 3>& colour) {
    for (int y = std::max(0, y0); y < std::min(image.height, y0 + height); ++y) {
        for (int x = std::max(0, x0); x < std::min(image.width, x0 + width); ++x) {
            std::uint8_t* pixel = image.At(x, y);
            pixel[0] = colour[0];
            pixel[1] = colour[1];
            pixel[2] = colour[2];
            pixel[3] = 255;
        }
    }
}

// Averages each shrink x shrink block of `source` into one pixel at (left, top) of `sheet`.
void Paste(FrameImage& sheet, const FrameImage& source, int left, int top, int shrink) {
    // Pixels that do not fill a whole block are dropped: a width of 101 shrunk by 2 gives 50, and
    // the last column is not read.
    const int width = source.width / shrink;
    const int height = source.height / shrink;
    const int area = shrink * shrink;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::array<int, 3> sum{};
            for (int dy = 0; dy < shrink; ++dy) {
                for (int dx = 0; dx < shrink; ++dx) {
                    const std::uint8_t* pixel = source.At(x * shrink + dx, y * shrink + dy);
                    for (int channel = 0; channel < 3; ++channel) {
                        sum[channel] += pixel[channel];
                    }
                }
            }
            std::uint8_t* out = sheet.At(left + x, top + y);
            for (int channel = 0; channel < 3; ++channel) {
                // The average rounds down: 10, 11, 11 and 11 sum to 43, and 43 / 4 gives 10.
                out[channel] = static_cast<std::uint8_t>(sum[channel] / area);
            }
            out[3] = 255;
        }
    }
}

void Label(FrameImage& sheet, int left, int top, int number) {
    // A negative number prints as 0, since a minus sign would index outside Digits below.
    const std::string digits = std::to_string(std::max(0, number));
    const int digitWidth = 3 * DigitCell;
    // One cell of margin surrounds each digit: 12 gets a plate 2 * 16 + 4 = 36 pixels wide and 28
    // high.
    const int plateWidth = static_cast<int>(digits.size()) * (digitWidth + DigitCell) + DigitCell;
    Fill(sheet, left, top, plateWidth, 7 * DigitCell, PlateColour);
    for (std::size_t place = 0; place < digits.size(); ++place) {
        const auto& rows = Digits[static_cast<std::size_t>(digits[place] - '0')];
        const int x0 = left + DigitCell + static_cast<int>(place) * (digitWidth + DigitCell);
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                // A row value of 6, binary 110, lights the left and middle cells.
                if ((rows[static_cast<std::size_t>(row)] >> (2 - column)) & 1u) {
                    Fill(sheet, x0 + column * DigitCell, top + DigitCell + row * DigitCell, DigitCell, DigitCell,
                         DigitColour);
                }
            }
        }
    }
}

} // namespace

FrameImage ComposeSheet(const std::vector<SheetTile>& tiles, int columns, int shrink) {
    // Both values are divisors below, so zero or less becomes 1.
    columns = std::max(1, columns);
    shrink = std::max(1, shrink);
    int cellWidth = 0;
    int cellHeight = 0;
    for (const SheetTile& tile : tiles) {
        cellWidth = std::max(cellWidth, tile.image.width / shrink);
        cellHeight = std::max(cellHeight, tile.image.height / shrink);
    }
    const int count = static_cast<int>(tiles.size());
    // Three tiles at five columns make a sheet three cells wide, with no empty columns.
    const int shownColumns = std::min(columns, std::max(1, count));
    // Rounds up: 7 tiles in 3 columns need (7 + 2) / 3 = 3 rows. With no tiles the result is an 8
    // x 8 sheet of gap colour.
    const int rows = (count + columns - 1) / columns;
    FrameImage sheet;
    sheet.width = Gap + shownColumns * (cellWidth + Gap);
    sheet.height = Gap + std::max(1, rows) * (cellHeight + Gap);
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
    Fill(sheet, 0, 0, sheet.width, sheet.height, GapColour);
    for (int index = 0; index < count; ++index) {
        // For 100 x 50 cells in 3 columns, tile 4 goes to left 108, top 58. A smaller tile leaves
        // gap colour to its right and below.
        const int left = Gap + (index % columns) * (cellWidth + Gap);
        const int top = Gap + (index / columns) * (cellHeight + Gap);
        Paste(sheet, tiles[static_cast<std::size_t>(index)].image, left, top, shrink);
        Label(sheet, left, top, tiles[static_cast<std::size_t>(index)].number);
    }
    return sheet;
}

} // namespace lodestone
