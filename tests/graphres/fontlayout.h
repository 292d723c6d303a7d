#ifndef STRAMIK_TESTS_GRAPHRES_FONTLAYOUT_H
#define STRAMIK_TESTS_GRAPHRES_FONTLAYOUT_H

#include <cstring>

// The layout that both font strips must have.
namespace testing_font {

const char* const glyphString =
    " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,!?-+/():;%&`'*#=[]\"";

// The cells of the four strip rows; the glyph string names all but the last eleven.
const char* const cellRows[] = {
    " abcdefghijklmnopqrstuvwxyz",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "0123456789.,!?-+/():;%&`'*#=[]",
    "\"<>{}^~|_@$\\",
};
const int rowTops[] = {0, 18, 36, 54};
const int rowEnds[] = {240, 236, 247, 99};
const int glyphHeight = 17;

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

inline int cellWidth(char c)
{
    for (const WidthGroup& group : widthGroups)
        if (std::strchr(group.glyphs, c) != nullptr)
            return group.width;
    return 8;
}

}

#endif
