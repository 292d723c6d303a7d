/*
 * Builds the image-font strip from glyph bitmaps written as text. parseBands turns each Band's
 * lines of '#' and '.' tokens into one Bitmap per glyph, checking token and row counts. fontStrip
 * parses them once, paints the whole strip opaque yellow, then walks cellRows, clearing each cell
 * to transparent and calling drawGlyph to centre the glyph there with a black outline. The
 * one-pixel yellow columns and rows left between cleared cells separate them, and cell widths come
 * from widthGroups. Any mismatch between the tables surfaces as std::logic_error instead of a
 * wrong image.
 */
#include "tools/fontstrip.h"

#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace art {

namespace {

// 71 is four 17-pixel cell rows plus the three one-pixel yellow rows between them: 4 × 17 + 3.
const int stripWidth = 256;
const int stripHeight = 71;
const int cellHeight = 17;
const int firstBitmapRow = 3; // bitmaps cover cell rows 3 to 13
// Every band must have exactly this many non-empty lines; parseBand and bitmapWidth both check it.
const int bitmapRows = 11;

// The cells of each strip row, left to right.
const char* const cellRows[] = {
    " abcdefghijklmnopqrstuvwxyz",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "0123456789.,!?-+/():;%&`'*#=[]",
    "\"<>{}^~|_@$\\",
};

// Cell width in pixels shared by every glyph listed in glyphs.
struct WidthGroup {
    int width;
    const char* glyphs;
};

const WidthGroup widthGroups[] = {
    {4, "|"},
    {5, ".,:;`'"},
    {6, " ijlI1!()[]<>{}"},
    {7, "ft"},
    {9, "N4&~_"},
    {10, "MW%*#@"},
    {12, "mw"},
};
// Width for any glyph in no group; 'a' has a five-column bitmap, so with its outline it uses 7 of
// these 8 pixels.
const int defaultWidth = 8;

// Glyph fills, '#' for a filled pixel, one token per glyph on each of the
// eleven lines (cell rows 3 to 13). The space has no fill.
struct Band {
    // Listed in the same order as the tokens on each line: glyph i takes token i.
    const char* glyphs;
    const char* rows;
};

// A glyph may appear in only one band, since a second band would append another eleven rows to its
// Bitmap. Token widths may differ between glyphs, but each glyph's eleven tokens must be equally
// long.
const Band bands[] = {
    {"abcdefgh", R"(
..... ##... ..... ...## ..... ..### ..... ##...
..... ##... ..... ...## ..... .##.. ..... ##...
.###. ####. .#### .#### .###. ####. .#### ####.
...## ##.## ##... ##.## ##.## .##.. ##.## ##.##
.#### ##.## ##... ##.## ##.## .##.. ##.## ##.##
##.## ##.## ##... ##.## ##### .##.. ##.## ##.##
##.## ##.## ##... ##.## ##... .##.. ##.## ##.##
##.## ##.## ##... ##.## ##... .##.. ##.## ##.##
.#### ####. .#### .#### .#### .##.. .#### ##.##
..... ..... ..... ..... ..... ..... ...## .....
..... ..... ..... ..... ..... ..... ####. .....
)"},
    {"ijklmnop", R"(
## .## ##... ## ........ ..... ..... .....
.. ... ##... ## ........ ..... ..... .....
## .## ##.## ## #######. ####. .###. ####.
## .## ##.## ## ##.##.## ##.## ##.## ##.##
## .## ####. ## ##.##.## ##.## ##.## ##.##
## .## ###.. ## ##.##.## ##.## ##.## ##.##
## .## ####. ## ##.##.## ##.## ##.## ##.##
## .## ##.## ## ##.##.## ##.## ##.## ##.##
## .## ##.## ## ##.##.## ##.## .###. ####.
.. .## ..... .. ........ ..... ..... ##...
.. ##. ..... .. ........ ..... ..... ##...
)"},
    {"qrstuvwx", R"(
..... ..... ..... .##.. ..... ..... ........ .....
..... ..... ..... .##.. ..... ..... ........ .....
.#### ##.## .#### ####. ##.## ##.## ##.##.## ##.##
##.## ####. ##... .##.. ##.## ##.## ##.##.## ##.##
##.## ##... ##... .##.. ##.## ##.## ##.##.## .###.
##.## ##... .###. .##.. ##.## ##.## ##.##.## ..#..
##.## ##... ...## .##.. ##.## ##.## ##.##.## .###.
##.## ##... ...## .##.. ##.## .###. ######## ##.##
.#### ##... ####. ..### .#### ..#.. .##..##. ##.##
...## ..... ..... ..... ..... ..... ........ .....
...## ..... ..... ..... ..... ..... ........ .....
)"},
    {"yzABCDEF", R"(
..... ..... .###. ####. .#### ####. ##### #####
..... ..... ##.## ##.## ##... ##.## ##... ##...
##.## ##### ##.## ##.## ##... ##.## ##... ##...
##.## ...## ##.## ##.## ##... ##.## ##... ##...
##.## ...## ##### ####. ##... ##.## ####. ####.
##.## ..##. ##.## ##.## ##... ##.## ##... ##...
##.## .##.. ##.## ##.## ##... ##.## ##... ##...
##.## ##... ##.## ##.## ##... ##.## ##... ##...
.#### ##### ##.## ####. .#### ####. ##### ##...
...## ..... ..... ..... ..... ..... ..... .....
####. ..... ..... ..... ..... ..... ..... .....
)"},
    {"GHIJKLMN", R"(
.#### ##.## #### ...## ##.## ##... ##...## ##..##
##... ##.## .##. ...## ##.## ##... ###.### ###.##
##... ##.## .##. ...## ##.## ##... ####### ###.##
##... ##.## .##. ...## ####. ##... ##.#.## ###.##
##.## ##### .##. ...## ###.. ##... ##...## ##.###
##.## ##.## .##. ...## ####. ##... ##...## ##.###
##.## ##.## .##. ...## ##.## ##... ##...## ##.###
##.## ##.## .##. ##.## ##.## ##... ##...## ##..##
.#### ##.## #### .###. ##.## ##### ##...## ##..##
..... ..... .... ..... ..... ..... ....... ......
..... ..... .... ..... ..... ..... ....... ......
)"},
    {"OPQRSTUV", R"(
.####. ####. .####. ####. .#### ###### ##.## ##..##
##..## ##.## ##..## ##.## ##... ..##.. ##.## ##..##
##..## ##.## ##..## ##.## ##... ..##.. ##.## ##..##
##..## ##.## ##..## ##.## ##... ..##.. ##.## ##..##
##..## ####. ##..## ####. .###. ..##.. ##.## ##..##
##..## ##... ##..## ##.## ...## ..##.. ##.## ##..##
##..## ##... ##.### ##.## ...## ..##.. ##.## .####.
##..## ##... .####. ##.## ...## ..##.. ##.## .####.
.####. ##... ....## ##.## ####. ..##.. .###. ..##..
...... ..... ...... ..... ..... ...... ..... ......
...... ..... ...... ..... ..... ...... ..... ......
)"},
    {"WXYZ0123", R"(
##...## ##..## ##..## ##### .###. .##. .###. ####.
##...## ##..## ##..## ...## ##.## ###. ##.## ...##
##...## .####. ##..## ..##. ##.## .##. ...## ...##
##...## ..##.. .####. ..##. ##.## .##. ...## ...##
##.#.## ..##.. ..##.. .##.. ##.## .##. ..##. .###.
##.#.## ..##.. ..##.. .##.. ##.## .##. .##.. ...##
####### .####. ..##.. ##... ##.## .##. ##... ...##
###.### ##..## ..##.. ##... ##.## .##. ##... ...##
##...## ##..## ..##.. ##### .###. #### ##### ####.
....... ...... ...... ..... ..... .... ..... .....
....... ...... ...... ..... ..... .... ..... .....
)"},
    {"456789.,", R"(
...##. ##### .###. ##### .###. .###. .. ..
..###. ##... ##... ...## ##.## ##.## .. ..
.####. ##... ##... ...## ##.## ##.## .. ..
##.##. ##... ##... ...## ##.## ##.## .. ..
##.##. ####. ####. ..##. .###. .#### .. ..
###### ...## ##.## ..##. ##.## ...## .. ..
...##. ...## ##.## .##.. ##.## ...## .. ..
...##. ...## ##.## .##.. ##.## ...## ## ##
...##. ####. .###. .##.. .###. .###. ## ##
...... ..... ..... ..... ..... ..... .. #.
...... ..... ..... ..... ..... ..... .. ..
)"},
    {"!?-+/():", R"(
## .###. ..... ...... ....## .## ##. ..
## ##.## ..... ...... ....## ##. .## ..
## ...## ..... ..##.. ...##. ##. .## ..
## ..##. ..... ..##.. ...##. ##. .## ##
## .##.. ##### ###### ..##.. ##. .## ##
## .##.. ..... ..##.. ..##.. ##. .## ..
.. ..... ..... ..##.. .##... ##. .## ..
## .##.. ..... ...... .##... ##. .## ##
## .##.. ..... ...... ##.... ##. .## ##
.. ..... ..... ...... ...... .## ##. ..
.. ..... ..... ...... ...... ... ... ..
)"},
    {";%&`'*#=", R"(
.. ##...## .###... ##. ## ...... .##.##. .....
.. ##...## ##.##.. .## ## ..##.. .##.##. .....
.. ....##. ##.##.. ... ## #.##.# ####### .....
## ...##.. .###... ... .. ###### .##.##. #####
## ...##.. ####.## ... .. .####. .##.##. .....
.. ..##... ##.###. ... .. ###### ####### #####
.. .##.... ##..##. ... .. #.##.# .##.##. .....
## ##...## ##.###. ... .. ..##.. .##.##. .....
## ##...## .###.## ... .. ...... ....... .....
#. ....... ....... ... .. ...... ....... .....
.. ....... ....... ... .. ...... ....... .....
)"},
    {"[]\"<>{}^", R"(
### ### ##.## .... .... ..## ##.. ..##..
##. .## ##.## .... .... .##. .##. .####.
##. .## ##.## ..## ##.. .##. .##. ##..##
##. .## ..... .##. .##. .##. .##. ......
##. .## ..... ##.. ..## ##.. ..## ......
##. .## ..... .##. .##. .##. .##. ......
##. .## ..... ..## ##.. .##. .##. ......
##. .## ..... .... .... .##. .##. ......
##. .## ..... .... .... .##. .##. ......
### ### ..... .... .... ..## ##.. ......
... ... ..... .... .... .... .... ......
)"},
    {"~|_@$\\", R"(
...... ## ...... ....... ..#.. ##....
...... ## ...... .#####. .#### ##....
...... ## ...... ##...## ##... .##...
###..# ## ...... ##.#### ##... .##...
#..### ## ...... ##.#.## .###. ..##..
...... ## ...... ##.#### ...## ..##..
...... ## ...... ##..... ...## ...##.
...... ## ...... .#####. ####. ...##.
...... ## ...... ....... ..#.. ....##
...... ## ###### ....... ..... ......
...... ## ...... ....... ..... ......
)"},
};

// The first group containing c wins, so a glyph listed in two groups takes the earlier width.
int cellWidth(char c)
{
    for (const WidthGroup& group : widthGroups)
        if (std::strchr(group.glyphs, c) != nullptr)
            return group.width;
    return defaultWidth;
}

using Bitmap = std::vector<std::string>;

// Splits on any run of whitespace; a blank line yields no tokens.
std::vector<std::string> tokensOf(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;)
        tokens.push_back(token);
    return tokens;
}

// Appends one row per non-empty line to each glyph's Bitmap in the shared map. Throws if a line's
// token count differs from the glyph count or the band has other than eleven lines.
void parseBand(const Band& band, std::map<char, Bitmap>& bitmaps)
{
    const std::string glyphs = band.glyphs;
    std::istringstream lines(band.rows);
    int rows = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> tokens = tokensOf(line);
        // Skips the empty line left by the newline right after R"(.
        if (tokens.empty())
            continue;
        if (tokens.size() != glyphs.size())
            throw std::logic_error("glyph band \"" + glyphs + "\" has a wrong token count");
        // In band "abcdefgh" the third token of every line goes to 'c'.
        for (std::size_t i = 0; i < tokens.size(); ++i)
            bitmaps[glyphs[i]].push_back(tokens[i]);
        ++rows;
    }
    if (rows != bitmapRows)
        throw std::logic_error("glyph band \"" + glyphs + "\" has a wrong row count");
}

// The first malformed band throws, so no partial map is ever returned.
std::map<char, Bitmap> parseBands()
{
    std::map<char, Bitmap> bitmaps;
    for (const Band& band : bands)
        parseBand(band, bitmaps);
    return bitmaps;
}

// Writes pixels into a Picture that must already hold width × height × 4 bytes; it keeps a
// reference, so the Picture must outlive it.
class Strip {
public:
    explicit Strip(Picture& p) : picture(p) {}

    void set(int x, int y, unsigned char r, unsigned char g, unsigned char b, unsigned char a)
    {
        // Byte offset is (y·width + x)·4; in the 256-wide strip, x 3 and y 2 start at (512 + 3)·4
        // = 2060. Callers keep x and y inside the picture, as nothing here checks them.
        unsigned char* px = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
        px[0] = r;
        px[1] = g;
        px[2] = b;
        px[3] = a;
    }

    // Makes the whole 17-row cell transparent (all bytes zero), removing the yellow ground there.
    void clearCell(int x0, int y0, int width)
    {
        for (int y = y0; y < y0 + cellHeight; ++y)
            for (int x = x0; x < x0 + width; ++x)
                set(x, y, 0, 0, 0, 0);
    }

private:
    Picture& picture;
};

// Positions outside the bitmap count as empty, which lets drawGlyph probe one pixel beyond every
// edge.
bool filled(const Bitmap& bitmap, int col, int row)
{
    return row >= 0 && row < static_cast<int>(bitmap.size()) && col >= 0 &&
           col < static_cast<int>(bitmap[row].size()) && bitmap[row][col] == '#';
}

// True if the pixel or any of its eight neighbours is filled; drawGlyph asks only after filled()
// was false, so this marks the outline, diagonal corners included.
bool touchesFill(const Bitmap& bitmap, int col, int row)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (filled(bitmap, col + dx, row + dy))
                return true;
    return false;
}

// A row count other than eleven can only mean the glyph was appended by more than one band, since
// parseBand already checks each band.
int bitmapWidth(char c, const Bitmap& bitmap)
{
    if (static_cast<int>(bitmap.size()) != bitmapRows)
        throw std::logic_error(std::string("glyph '") + c + "' appears in more than one band");
    for (const std::string& row : bitmap)
        if (row.size() != bitmap.front().size())
            throw std::logic_error(std::string("glyph '") + c + "' has rows of unequal length");
    return static_cast<int>(bitmap.front().size());
}

// Draws the glyph's fill and its one-pixel outline centred in the cell.
void drawGlyph(Strip& strip, char c, const Bitmap& bitmap, int x0, int y0, const unsigned char fill[3])
{
    const int cell = cellWidth(c);
    const int width = bitmapWidth(c, bitmap);
    // The outline adds a column on each side, so the cell needs width + 2 pixels; 'm' is 8 wide in
    // a 12-pixel cell, leaving 2 spare.
    if (width + 2 > cell)
        throw std::logic_error(std::string("glyph '") + c + "' is too wide for its cell");
    // One column in for the outline, then half the spare columns, rounded down. For 'a' (cell 8,
    // width 5) this gives x0 + 1, with the outline at x0 and x0 + 6; for 'm' (cell 12, width 8) it
    // gives x0 + 2.
    const int left = x0 + 1 + (cell - 2 - width) / 2;
    // Rows and columns run one beyond the bitmap on every side to reach the outline; rows −1 to 11
    // land on y0 + 2 to y0 + 14, inside the 17-row cell.
    for (int row = -1; row <= bitmapRows; ++row) {
        for (int col = -1; col <= width; ++col) {
            const int x = left + col;
            const int y = y0 + firstBitmapRow + row;
            // Fill takes precedence over outline; pixels neither filled nor touching stay
            // transparent from clearCell.
            if (filled(bitmap, col, row))
                strip.set(x, y, fill[0], fill[1], fill[2], 255);
            else if (touchesFill(bitmap, col, row))
                strip.set(x, y, 0, 0, 0, 255);
        }
    }
}

}

// Returns a new 256 × 71 strip on each call; only the parsed bitmaps are shared between calls.
Picture fontStrip(unsigned char r, unsigned char g, unsigned char b)
{
    // Parsed on the first call and reused, so both font colours come from the same bitmaps; a
    // parse error throws out of that call.
    static const std::map<char, Bitmap> bitmaps = parseBands();
    const unsigned char fill[3] = {r, g, b};
    Picture picture{stripWidth, stripHeight, {}};
    picture.rgba.resize(static_cast<std::size_t>(stripWidth) * stripHeight * 4);
    Strip strip(picture);
    // Yellow everywhere first; after the cells are cleared it remains only in column 0, between
    // cells, between the four cell rows and right of each row's last cell.
    for (int y = 0; y < stripHeight; ++y)
        for (int x = 0; x < stripWidth; ++x)
            strip.set(x, y, 255, 255, 0, 255);
    int y0 = 0;
    for (const char* row : cellRows) {
        // Starts past the yellow column 0; in row 0 the space covers x 1 to 6, column 7 stays
        // yellow and 'a' starts at x 8.
        int x0 = 1;
        for (const char* c = row; *c != '\0'; ++c) {
            strip.clearCell(x0, y0, cellWidth(*c));
            const auto found = bitmaps.find(*c);
            if (found != bitmaps.end())
                drawGlyph(strip, *c, found->second, x0, y0, fill);
            else if (*c != ' ')
                throw std::logic_error(std::string("no bitmap for glyph '") + *c + "'");
            // Leaves one yellow column after every cell.
            x0 += cellWidth(*c) + 1;
        }
        // Cell rows start at y 0, 18, 36 and 54, the last ending on row 70, the strip's bottom
        // row.
        y0 += cellHeight + 1;
    }
    return picture;
}

}
