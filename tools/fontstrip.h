#ifndef STRAMIK_TOOLS_FONTSTRIP_H
#define STRAMIK_TOOLS_FONTSTRIP_H

#include "tools/pngfile.h"

namespace art {

// The 256 by 71 strip of an image font: yellow separators, four rows of
// 17-pixel cells, each glyph outlined in black and filled with the colour.
Picture fontStrip(unsigned char r, unsigned char g, unsigned char b);

}

#endif
