/*
 * Checks both font strip images against the layout in fontlayout.h, running each TEST_P once per
 * strip. expectedCells turns the layout into pixel rectangles. The tests check that separator
 * covers exactly what lies outside them and that the strip parses the way the image font reads it.
 * Cells may hold only clear, outline and fill, with a closed one-pixel outline and letters on
 * fixed rows. A last test compares the two strips pixel by pixel.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/graphres/fontlayout.h"
#include "tests/graphres/pngread.h"

namespace {

using testing_png::Png;

using testing_font::cellRows;
using testing_font::cellWidth;
using testing_font::glyphString;
using testing_font::rowEnds;
using testing_font::rowTops;

struct Cell {
    char glyph;
    int x, y, width;
};

// Each row starts at x=1 and leaves one separator pixel after every cell. In row 0 the space
// (width 6) fills 1..6 and 'a' starts at 8, and 214 cell pixels plus 26 gaps end the row at 240,
// rowEnds[0].
std::vector<Cell> expectedCells()
{
    std::vector<Cell> cells;
    for (int row = 0; row < 4; ++row) {
        int x = 1;
        for (const char* c = cellRows[row]; *c != '\0'; ++c) {
            cells.push_back({*c, x, rowTops[row], cellWidth(*c)});
            x += cellWidth(*c) + 1;
        }
    }
    return cells;
}

struct Strip {
    const char* file;
    std::uint8_t fill[3];
};

std::ostream& operator<<(std::ostream& out, const Strip& strip) { return out << strip.file; }

const Strip strips[] = {
    {"mainfont.png", {255, 255, 255}},
    {"hlfont.png", {255, 255, 97}},
};

// All four RGBA bytes must match, so a colour with any other alpha never counts.
bool isColour(const std::uint8_t* p, int r, int g, int b, int a)
{
    return p[0] == r && p[1] == g && p[2] == b && p[3] == a;
}

bool isSeparator(const std::uint8_t* p) { return isColour(p, 255, 255, 0, 255); }
bool isClear(const std::uint8_t* p) { return isColour(p, 0, 0, 0, 0); }
bool isOutline(const std::uint8_t* p) { return isColour(p, 0, 0, 0, 255); }

class FontStripTest : public ::testing::TestWithParam<Strip> {
protected:
    void SetUp() override { png = testing_png::readPng(testing_png::resource(GetParam().file)); }

    bool isFill(const std::uint8_t* p) const
    {
        const std::uint8_t* f = GetParam().fill;
        return isColour(p, f[0], f[1], f[2], 255);
    }

    // Coordinates are relative to the cell, and anything outside it counts as no fill, so a
    // neighbouring cell's fill never reaches fillAround.
    bool fillAt(const Cell& cell, int cx, int cy) const
    {
        return cx >= 0 && cy >= 0 && cx < cell.width && cy < 17 && isFill(png.at(cell.x + cx, cell.y + cy));
    }

    bool fillAround(const Cell& cell, int cx, int cy) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx != 0 || dy != 0) && fillAt(cell, cx + dx, cy + dy))
                    return true;
        return false;
    }

    // Any pixel that is not fully transparent black counts, so outline is ink as well as fill.
    bool rowInked(const Cell& cell, int cy) const
    {
        for (int cx = 0; cx < cell.width; ++cx)
            if (!isClear(png.at(cell.x + cx, cell.y + cy)))
                return true;
        return false;
    }

    Png png;
};

bool inCell(const std::vector<Cell>& cells, int x, int y)
{
    return std::any_of(cells.begin(), cells.end(), [&](const Cell& c) {
        return x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + 17;
    });
}

TEST_P(FontStripTest, SeparatorFillsEverythingOutsideTheCells)
{
    // 71 rows are four rows of 17-pixel cells with one separator row between each pair: 4*18-1.
    ASSERT_EQ(png.width, 256);
    ASSERT_EQ(png.height, 71);
    const std::vector<Cell> cells = expectedCells();
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x)
            ASSERT_EQ(isSeparator(png.at(x, y)), !inCell(cells, x, y)) << "at " << x << ", " << y;
}

TEST_P(FontStripTest, LastCellsOfTheRowsEndWhereTheLayoutSays)
{
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // The pixel at rowEnds must belong to the last cell, and every pixel right of it on the
        // top line must be separator.
        EXPECT_FALSE(isSeparator(png.at(rowEnds[row], rowTops[row])));
        for (int x = rowEnds[row] + 1; x < png.width; ++x)
            EXPECT_TRUE(isSeparator(png.at(x, rowTops[row]))) << "at " << x;
    }
}

// The image font's own reading of a strip: the separator is the top-left
// pixel, the height the run below the first other pixel of the top row, and
// each glyph the next run of other pixels along a row's top line.
TEST_P(FontStripTest, ReadsAsTheImageFontReadsIt)
{
    auto separator = [&](int x, int y) { return std::memcmp(png.at(x, y), png.at(0, 0), 4) == 0; };
    int first = 0;
    while (first < png.width && separator(first, 0))
        ++first;
    // The height is the run of non-separator pixels down the first cell's left column, 17 in a
    // correct strip.
    int height = 0;
    while (height < png.height && !separator(first, height))
        ++height;
    EXPECT_EQ(height, 17);

    const std::vector<Cell> cells = expectedCells();
    int x = 0;
    int y = 0;
    // Each glyph is the next non-separator run on the current row's top line. Running off the
    // right edge wraps 18 pixels down, so after 'z' ends at 240 the scan passes 241..255 and
    // resumes at y=18.
    for (const char* c = glyphString; *c != '\0'; ++c) {
        while (separator(x, y)) {
            if (++x >= png.width) {
                x = 0;
                y += height + 1;
                ASSERT_LT(y, png.height) << "no cell for '" << *c << "'";
            }
        }
        int width = 0;
        while (x + width < png.width && !separator(x + width, y))
            ++width;
        const auto expected = std::find_if(cells.begin(), cells.end(), [&](const Cell& e) { return e.glyph == *c; });
        ASSERT_NE(expected, cells.end());
        EXPECT_EQ(x, expected->x) << "'" << *c << "'";
        EXPECT_EQ(y, expected->y) << "'" << *c << "'";
        EXPECT_EQ(width, expected->width) << "'" << *c << "'";
        x += width;
    }
    // The string names 84 of the 95 cells, and the eleven after the double quote are never read.
    EXPECT_EQ(std::strlen(glyphString), 84u);
}

TEST_P(FontStripTest, CellsHoldOnlyClearOutlineAndFill)
{
    for (const Cell& cell : expectedCells())
        for (int cy = 0; cy < 17; ++cy)
            for (int cx = 0; cx < cell.width; ++cx) {
                const std::uint8_t* p = png.at(cell.x + cx, cell.y + cy);
                ASSERT_TRUE(isClear(p) || isOutline(p) || isFill(p))
                    << "'" << cell.glyph << "' at " << cx << ", " << cy;
            }
}

TEST_P(FontStripTest, TopRowAndTwoBottomRowsOfEveryCellStayEmpty)
{
    for (const Cell& cell : expectedCells())
        for (int cy : {0, 15, 16})
            EXPECT_FALSE(rowInked(cell, cy)) << "'" << cell.glyph << "' row " << cy;
}

TEST_P(FontStripTest, EveryGlyphHasAOnePixelOutline)
{
    for (const Cell& cell : expectedCells())
        for (int cy = 0; cy < 17; ++cy)
            for (int cx = 0; cx < cell.width; ++cx) {
                const std::uint8_t* p = png.at(cell.x + cx, cell.y + cy);
                const bool nearFill = fillAround(cell, cx, cy);
                // An outline pixel must touch fill among its eight neighbours and a clear one must
                // not, so every fill pixel is ringed by outline or fill.
                if (isOutline(p)) {
                    EXPECT_TRUE(nearFill) << "stray outline in '" << cell.glyph << "' at " << cx << ", " << cy;
                }
                if (isClear(p)) {
                    EXPECT_FALSE(nearFill) << "gap in the outline of '" << cell.glyph << "' at " << cx << ", " << cy;
                }
                // Fill on the left, top or right edge would leave no room in the cell for its
                // outline. Rows 15 and 16 staying empty covers the bottom.
                if (isFill(p)) {
                    EXPECT_TRUE(cx > 0 && cy > 0 && cx < cell.width - 1)
                        << "fill of '" << cell.glyph << "' on the cell edge at " << cx << ", " << cy;
                }
            }
}

TEST_P(FontStripTest, EveryGlyphButTheSpaceIsDrawn)
{
    for (const Cell& cell : expectedCells()) {
        bool inked = false;
        for (int cy = 0; cy < 17; ++cy)
            inked = inked || rowInked(cell, cy);
        EXPECT_EQ(inked, cell.glyph != ' ') << "'" << cell.glyph << "'";
    }
}

struct Extent {
    const char* glyphs;
    int top;
    int bottom;
};

// First and last inked rows of a cell, outline included.
const Extent extents[] = {
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 2, 12},
    {"acemnorsuvwxz", 4, 12},
    {"gpqy", 4, 14},
    {"bdfhiklt", 2, 12},
    {"j", 2, 14},
};

TEST_P(FontStripTest, LettersAndDigitsStandOnTheirRows)
{
    for (const Cell& cell : expectedCells()) {
        const auto extent = std::find_if(std::begin(extents), std::end(extents),
                                         [&](const Extent& e) { return std::strchr(e.glyphs, cell.glyph) != nullptr; });
        // Glyphs outside every extent group are skipped, and so is the space, which has no inked
        // row to find.
        if (cell.glyph == ' ' || extent == std::end(extents))
            continue;
        // The top scan goes down from row 0 and the bottom scan up from row 16, each to the first
        // inked row. For 'y' they must stop at 4 and 14.
        int top = 0;
        while (!rowInked(cell, top))
            ++top;
        int bottom = 16;
        while (!rowInked(cell, bottom))
            --bottom;
        EXPECT_EQ(top, extent->top) << "'" << cell.glyph << "'";
        EXPECT_EQ(bottom, extent->bottom) << "'" << cell.glyph << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, FontStripTest, ::testing::ValuesIn(strips));

TEST(FontStripsTest, DifferOnlyInTheFillColour)
{
    const Png main = testing_png::readPng(testing_png::resource("mainfont.png"));
    const Png highlight = testing_png::readPng(testing_png::resource("hlfont.png"));
    ASSERT_EQ(main.rgba.size(), highlight.rgba.size());
    // Counting the white fill pixels makes the test fail when there is nothing to compare.
    int fills = 0;
    for (int y = 0; y < main.height; ++y)
        for (int x = 0; x < main.width; ++x) {
            const std::uint8_t* m = main.at(x, y);
            const std::uint8_t* h = highlight.at(x, y);
            if (isColour(m, 255, 255, 255, 255)) {
                ++fills;
                EXPECT_TRUE(isColour(h, 255, 255, 97, 255)) << "at " << x << ", " << y;
            } else {
                EXPECT_EQ(std::memcmp(m, h, 4), 0) << "at " << x << ", " << y;
            }
        }
    EXPECT_GT(fills, 0);
}

}
